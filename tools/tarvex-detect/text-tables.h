#ifndef TOOLS_TARVEX_DETECT_TEXT_TABLES_H
#define TOOLS_TARVEX_DETECT_TEXT_TABLES_H

// The readable tables of the commands that describe the modules: the
// registry, an engine's games, debug channels and extra options, and the
// aligned table they are all printed as.

#include "engines/game.h"
#include "engines/plugins.h"

#include <ostream>
#include <string>
#include <vector>

namespace TarvexDetect {

// A table whose columns are padded to their widest cell, measured in code
// points; the last column is left ragged so that long titles do not push
// trailing blanks.
class TextTable {
public:
	void addRow(std::vector<std::string> row) { _rows.push_back(std::move(row)); }
	void print(std::ostream &out, const std::string &indent = std::string()) const;

private:
	std::vector<std::vector<std::string>> _rows;
};

void printRegistry(std::ostream &out, const PluginList &plugins);
void printGames(std::ostream &out, const PlainGameList &games);
void printGameDescriptor(std::ostream &out, const PlainGameDescriptor &game);
void printChannels(std::ostream &out, const DebugChannelInfo *channels);
void printOptions(std::ostream &out, const ExtraOptionList &options);

} // namespace TarvexDetect

#endif
