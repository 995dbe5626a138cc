#pragma once
// What a failing bridge call throws, as a Java exception surfaces through the bridge.
#include <stdexcept>

namespace android {

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace android
