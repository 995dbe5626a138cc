#pragma once
// What a failing SDK call throws; the mediation layer catches it as it would the real SDK's exception.
#include <stdexcept>

namespace sdk {

class SdkException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sdk
