#pragma once

#include <functional>
#include <utility>
#include <vector>

// Listeners by id, called in the order they were added. A listener may add or remove listeners
// (itself included) while being called: each call walks a copy.
template <typename... Args>
class SinkList {
public:
    using Sink = std::function<void(Args...)>;

    int Add(Sink sink) {
        sinks.push_back({nextId, std::move(sink)});
        return nextId++;
    }
    void Remove(int id) {
        std::erase_if(sinks, [id](const Entry& e) { return e.id == id; });
    }
    bool Empty() const { return sinks.empty(); }
    void Call(Args... args) const {
        const auto copy = sinks;
        for (const Entry& e : copy) e.sink(args...);
    }

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks;
    int nextId = 1;
};
