#pragma once
// A multicast callback list shaped like the SDKs' events (`OnAdLoaded += handler`).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler) {
        int id = ++lastId_;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }

    // Handlers run in subscription order. A handler may (un)subscribe while the event is raised:
    // handlers added now wait for the next raise, handlers removed now are skipped.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [id, handler] : snapshot) {
            if (!handler || !Subscribed(id)) continue;
            handler(args...);
        }
    }

private:
    bool Subscribed(int id) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
    }

    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace sdk
