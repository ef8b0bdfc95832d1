#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

class LoadContext;

namespace COLLOQUY {

// The GUID a node named `name` gets when its file gives none: 32 hexadecimal digits in the
// 8-4-4-4-12 groups of a GUID, the same for the same name on every machine and every run.
std::string GuidFromName(std::string_view name);

// Turns what a content author may write by hand in a graph file into the record form, in place:
// a node's "name" stands for its "NodeGuid" (made from the name where none is given); "next" on
// a start or line node stands for a link to the node it names (by name or GUID); "next" on a
// choice's answer stands for its "InputGuid". A name used twice, a "name" or "next" that is no
// string and a "next" that names no node are errors of the file at their place. Per-language
// maps are read by the field codecs. A file in the record form comes out unchanged.
void ExpandHandWrittenGraph(nlohmann::json& graph, LoadContext& ctx);

}  // namespace COLLOQUY
