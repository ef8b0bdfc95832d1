/*
 * Rewrites a graph's JSON in place, turning the shorthand keys "name" and "next" into GUIDs and
 * links. Run needs its two passes in order: Name collects the names and GUIDs of the nodes, then
 * Next resolves targets against them, so a node can point to one further down the file. New links
 * are gathered and appended at the end. Handled shorthand keys are erased even after an error,
 * because the record codecs would report them as unknown fields.
 */
#include "dialogue/loading/HandWrittenGraph.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/scene/LoadContext.h"

namespace COLLOQUY {

namespace {

// Every list of node records, in the order lookups scan them.
constexpr const char* kNodeLists[] = {
    "DialogueNodeDatas", "DialogueChoiceNodeDatas", "TimerChoiceNodeDatas", "EndNodeDatas",
    "EventNodeDatas",    "StartNodeDatas",          "RandomNodeDatas",      "CommandNodeDatas",
};

uint64_t Fnv1a(std::string_view text, uint64_t basis) {
    uint64_t hash = basis;
    for (const char c : text) {
        // Without the cast, bytes above 0x7f would be sign-extended where char is signed, and a
        // name with such bytes would get another GUID there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Pointer(const char* list, size_t index, const char* key) {
    return std::string("/") + list + "/" + std::to_string(index) + "/" + key;
}

// Good for one Run: `links` is not emptied afterwards, so a second call would append its
// moved-from entries.
class Expander {
public:
    Expander(nlohmann::json& g, LoadContext& c) : graph(g), ctx(c) {}

    void Run() {
        if (!graph.is_object()) return;  // the reader reports it
        ForEachNode([&](nlohmann::json& node, const char* list, size_t i) { Name(node, list, i); });
        // Links in reading order: the starts' first, then the lines'.
        for (const char* list :
             {"StartNodeDatas", "DialogueNodeDatas", "DialogueChoiceNodeDatas"}) {
            auto it = graph.find(list);
            if (it == graph.end() || !it->is_array()) continue;
            for (size_t i = 0; i < it->size(); ++i)
                if ((*it)[i].is_object()) Next((*it)[i], list, i);
        }
        if (!links.empty()) {
            // The lookup creates a null entry when the file has no link list, and the next line
            // makes it an array. This happens only when there are links to add.
            nlohmann::json& all = graph["NodeLinkDatas"];
            if (all.is_null()) all = nlohmann::json::array();
            // A list of another type is the reader's to report; the links are then left out.
            if (all.is_array())
                for (auto& link : links) all.push_back(std::move(link));
        }
    }

private:
    template <class F>
    void ForEachNode(F&& visit) {
        for (const char* list : kNodeLists) {
            auto it = graph.find(list);
            if (it == graph.end() || !it->is_array()) continue;
            for (size_t i = 0; i < it->size(); ++i)
                if ((*it)[i].is_object()) visit((*it)[i], list, i);
        }
    }

    void Name(nlohmann::json& node, const char* list, size_t i) {
        const auto it = node.find("name");
        if (it == node.end()) {
            // A node without a name can still be the target of a "next" that gives its GUID.
            if (auto guid = node.find("NodeGuid"); guid != node.end() && guid->is_string())
                guids.insert(guid->get<std::string>());
            return;
        }
        const std::string at = Pointer(list, i, "name");
        if (!it->is_string()) {
            Report(at, "expected the node's name, a string");
            node.erase(it);
            return;
        }
        const std::string name = it->get<std::string>();
        node.erase(it);
        if (!node.contains("NodeGuid")) node["NodeGuid"] = GuidFromName(name);
        if (node["NodeGuid"].is_string()) guids.insert(node["NodeGuid"].get<std::string>());
        // emplace keeps the first node of a name, so a "next" with a repeated name leads to that
        // one. The substr below drops the five characters of "/name": "/EndNodeDatas/2/name"
        // becomes "/EndNodeDatas/2".
        auto [known, fresh] = named.emplace(name, Named{node["NodeGuid"], at});
        if (!fresh)
            Report(at, "the name '" + name + "' is also the name of " +
                           known->second.at.substr(0, known->second.at.size() - 5));
    }

    void Next(nlohmann::json& node, const char* list, size_t i) {
        const std::string kind = list;
        if (kind == "StartNodeDatas" || kind == "DialogueNodeDatas") {
            if (auto next = node.find("next"); next != node.end()) {
                std::string target;
                // Resolve is called first, so a bad target is reported even when the node has no
                // GUID to link from.
                if (Resolve(*next, Pointer(list, i, "next"), target) && node.contains("NodeGuid"))
                    links.push_back(
                        {{"BaseNodeGuid", node["NodeGuid"]}, {"TargetNodeGuid", target}});
                node.erase(next);
            }
        }
        if (kind != "DialogueChoiceNodeDatas") return;
        auto ports = node.find("DialogueNodePorts");
        if (ports == node.end() || !ports->is_array()) return;
        for (size_t k = 0; k < ports->size(); ++k) {
            nlohmann::json& port = (*ports)[k];
            if (!port.is_object()) continue;
            auto next = port.find("next");
            if (next == port.end()) continue;
            std::string target;
            const std::string at =
                Pointer(list, i, "DialogueNodePorts") + "/" + std::to_string(k) + "/next";
            // A resolved "next" overrides an InputGuid in the file; an unresolved one leaves it as
            // it was.
            if (Resolve(*next, at, target)) port["InputGuid"] = target;
            port.erase(next);
        }
    }

    // The GUID of the node `next` names: a name first, else a GUID some node has.
    bool Resolve(const nlohmann::json& next, const std::string& at, std::string& guid) {
        if (!next.is_string()) {
            Report(at, "expected the name or GUID of the next node");
            return false;
        }
        const std::string target = next.get<std::string>();
        if (auto it = named.find(target); it != named.end() && it->second.guid.is_string()) {
            guid = it->second.guid.get<std::string>();
            return true;
        }
        if (guids.count(target)) {
            guid = target;
            return true;
        }
        Report(at, "no node is named '" + target + "' or has it as its GUID");
        return false;
    }

    void Report(const std::string& at, const std::string& reason) {
        // The pointer is absolute; a scope per token gives the context's own form of it.
        std::vector<std::unique_ptr<LoadContext::Scope>> scopes;
        // Starts past the leading slash: "/EndNodeDatas/2/name" opens the scopes "EndNodeDatas",
        // "2" and "name".
        size_t start = 1;
        while (start <= at.size()) {
            const size_t end = at.find('/', start);
            scopes.push_back(std::make_unique<LoadContext::Scope>(
                ctx, std::string_view(at).substr(
                         start, end == std::string::npos ? std::string::npos : end - start)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // Guard holds the failure back, so the expansion can go on. The scopes are then closed
        // innermost first, an order that destroying the vector would not guarantee.
        ctx.Guard([&] { ctx.Fail(reason); });
        while (!scopes.empty()) scopes.pop_back();
    }

    struct Named {
        // Kept as JSON because the file may give a NodeGuid that is no string; Resolve passes over
        // such a node.
        nlohmann::json guid;
        std::string at;
    };

    nlohmann::json& graph;
    LoadContext& ctx;
    std::map<std::string, Named> named;
    std::set<std::string> guids;
    std::vector<nlohmann::json> links;
};

}  // namespace

std::string GuidFromName(std::string_view name) {
    // Two hashes of the same name supply the 128 bits; the second basis is the first with its
    // halves swapped. Changing either one changes the generated GUIDs, and references that spell
    // them out would no longer match.
    const uint64_t high = Fnv1a(name, 0xcbf29ce484222325ULL);
    const uint64_t low = Fnv1a(name, 0x84222325cbf29ce4ULL);
    char text[37];
    // A `high` of 0x0123456789abcdef prints as "01234567-89ab-cdef"; `low` fills the last two
    // groups with its top 16 and lower 48 bits.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xffff),
                  static_cast<unsigned>(high & 0xffff), static_cast<unsigned>(low >> 48),
                  static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

void ExpandHandWrittenGraph(nlohmann::json& graph, LoadContext& ctx) {
    Expander(graph, ctx).Run();
}

}  // namespace COLLOQUY
