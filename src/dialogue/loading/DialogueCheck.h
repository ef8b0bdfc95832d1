#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"

namespace COLLOQUY {

class DialogueCharacterSO;
class DialogueContainerSO;
class LocalizationManager;

// What `isle check` reports for a dialogue asset file of any kind (the file's "type" says which):
// every problem the loader finds, and for graphs, speakers and the language settings what would
// make a dialogue stall or misbehave at run time. The runner is not changed by any of it; these
// are the authored graph's invariants. Empty when the file is fine.
std::vector<ContentError> CheckDialogueAsset(const std::filesystem::path& file);

// Makes `isle check` check the dialogue folders of assets/ (dialogues/, characters/ and
// dialogue/) with CheckDialogueAsset.
void RegisterDialogueChecks();

// The run-time problems of loaded assets; `file` names them in the errors.
//
// A graph: no start node; a link or a choice's answer to a GUID no node has; a start or line
// node without an outgoing link; a choice without answers; GUIDs used twice; a text, voice or
// answer list without an entry for every language slot; a speaker without exactly one name per
// slot; a node kind the runner does not run, where a walk from a start can reach it; Repeat or
// GoBack where a walk can reach it before there is a line to repeat or to go back to.
std::vector<ContentError> CheckDialogueContainer(const DialogueContainerSO& graph,
                                                 const std::string& file);
// A speaker: not exactly one name per language slot.
std::vector<ContentError> CheckDialogueCharacter(const DialogueCharacterSO& speaker,
                                                 const std::string& file);
// The language settings: `lang` must list the language of each slot, in slot order, and no more.
std::vector<ContentError> CheckLocalizationManager(const LocalizationManager& languages,
                                                   const std::string& file);

}  // namespace COLLOQUY
