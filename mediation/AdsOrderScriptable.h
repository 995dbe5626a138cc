#pragma once
// The order in which the first ads are requested at start-up (names of the request table);
// authored, and replaceable by the remote configuration.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AdsOrderScriptable : public engine::Component {
public:
    std::vector<std::string> AdsCallingOrder;
};
