#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A list of pointers whose members leave holes (null slots) when they go, closed in order the
// next time the list is read, so that many leaving one by one costs linear time. Each member
// keeps its place in the list in the field `place`, which the list keeps true when it closes.
namespace holed {

// Takes `member` out of `list`, leaving a hole unless it was the last. Returns whether a hole
// was left; a member found neither at its place nor anywhere in the list leaves nothing.
template <class T>
bool Leave(std::vector<T*>& list, T& member, std::size_t T::*place) {
    std::size_t at = member.*place;
    if (at >= list.size() || list[at] != &member) {
        at = static_cast<std::size_t>(std::find(list.begin(), list.end(), &member) - list.begin());
        if (at == list.size()) return false;
    }
    if (at + 1 == list.size()) {
        list.pop_back();
        return false;
    }
    list[at] = nullptr;
    return true;
}

// Closes every hole, keeping the members' order, and gives each its new place.
template <class T>
void Close(std::vector<T*>& list, std::size_t T::*place) {
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->*place = i;
}

}  // namespace holed
