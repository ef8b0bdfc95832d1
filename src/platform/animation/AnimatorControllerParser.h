/*
 * Declares a parser that builds one controller from a JSON document already in memory. Parse is
 * the only entry point; the private readers share the document, the current pointer and the
 * unfinished result as members.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimatorController.h"

// Reads and checks the JSON of an animation controller. Every problem is a ContentException
// naming the file, the JSON pointer and the reason.
class AnimatorControllerParser {
public:
    AnimatorControllerParser(const nlohmann::json& doc, std::string file)
        : doc(doc), file(std::move(file)) {}
    std::unique_ptr<AnimatorController> Parse();

private:
    class Scope;
    [[noreturn]] void Fail(const std::string& reason) const;
    void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed);
    const nlohmann::json& Require(const nlohmann::json& j, const char* key, const char* what);
    float Number(const nlohmann::json& j, const char* what);
    int Integer(const nlohmann::json& j);
    std::string Name(const nlohmann::json& j, const char* what);

    void ReadParameter(const nlohmann::json& j);
    void ReadState(const nlohmann::json& j);
    void ReadTrack(const nlohmann::json& j, AnimatorState& state);
    std::vector<Vector3Key> ReadKeys(const nlohmann::json& j, float length);
    void ReadEvent(const nlohmann::json& j, AnimatorState& state);
    void ReadTransition(const nlohmann::json& j);
    AnimatorCondition ReadCondition(const nlohmann::json& j);
    int StateIndex(const nlohmann::json& j);

    // Held by reference, so the document must outlive the parser.
    const nlohmann::json& doc;
    std::string file;
    // Place of the value being read, empty at the document's root. Only Scope changes it.
    std::string pointer;
    // Filled while parsing and searched to resolve names; Parse moves it to the caller.
    std::unique_ptr<AnimatorController> out;
};
