/*
 * Lays out what the modules report as aligned text. Most printers here gather rows, header first,
 * into a TextTable, whose print() measures all of them before writing any. A game descriptor is a
 * single line and needs no table. Absent channels and empty options get a sentence instead of a
 * bare header.
 */
#include "tools/tarvex-detect/text-tables.h"

#include "tools/tarvex-detect/record-fields.h"

#include <algorithm>
#include <cstdio>

namespace TarvexDetect {

namespace {

// Terminal columns a text takes: one per code point.
size_t displayWidth(const std::string &text) {
	// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts as
	// one.
	size_t width = 0;
	for (char c : text)
		width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
	return width;
}

std::string hexChannel(uint32_t channel) {
	char buffer[16];
	std::snprintf(buffer, sizeof(buffer), "0x%08x", channel);
	return buffer;
}

} // namespace

void TextTable::print(std::ostream &out, const std::string &indent) const {
	std::vector<size_t> widths;
	for (const auto &row : _rows) {
		// Rows may differ in length; the longest sets the number of columns.
		if (widths.size() < row.size())
			widths.resize(row.size(), 0);
		for (size_t i = 0; i < row.size(); ++i)
			widths[i] = std::max(widths[i], displayWidth(row[i]));
	}
	for (const auto &row : _rows) {
		std::string line = indent;
		for (size_t i = 0; i < row.size(); ++i) {
			line += row[i];
			// Pads to the column's width plus a gap of two: a 3-wide cell in a 6-wide column gets
			// 5 blanks. The subtraction cannot wrap, as the width is the maximum over these same
			// cells.
			if (i + 1 < row.size())
				line += std::string(widths[i] - displayWidth(row[i]) + 2, ' ');
		}
		// Empty cells at the end of a row would otherwise leave their padding behind.
		while (!line.empty() && line.back() == ' ')
			line.pop_back();
		out << line << '\n';
	}
}

void printRegistry(std::ostream &out, const PluginList &plugins) {
	TextTable table;
	table.addRow({"#", "TAG", "ENGINE", "TYPE", "NAME"});
	int position = 0;
	for (const Plugin *plugin : plugins) {
		++position;
		table.addRow({std::to_string(position), engineTag(plugin->getEngineId()), textOf(plugin->getEngineId()),
		              pluginTypeName(plugin->getType()), textOf(plugin->getName())});
	}
	table.print(out);
}

void printGames(std::ostream &out, const PlainGameList &games) {
	TextTable table;
	table.addRow({"GAME", "TITLE"});
	for (const PlainGameDescriptor &game : games) {
		// An entry with a null id gets no row.
		if (game.gameId)
			table.addRow({game.gameId, textOf(game.description)});
	}
	table.print(out);
}

void printGameDescriptor(std::ostream &out, const PlainGameDescriptor &game) {
	out << textOf(game.gameId) << "  " << textOf(game.description) << '\n';
}

void printChannels(std::ostream &out, const DebugChannelInfo *channels) {
	// Null means no list at all; a list holding just its terminator still prints the header.
	if (!channels) {
		out << "This engine has no debug channels of its own.\n";
		return;
	}
	TextTable table;
	table.addRow({"CHANNEL", "NAME", "DESCRIPTION"});
	// The array carries no length; an entry with a null name ends it.
	for (const DebugChannelInfo *channel = channels; channel->name; ++channel)
		table.addRow({hexChannel(channel->channel), channel->name, textOf(channel->description)});
	table.print(out);
}

void printOptions(std::ostream &out, const ExtraOptionList &options) {
	if (options.empty()) {
		out << "No extra game options.\n";
		return;
	}
	TextTable table;
	table.addRow({"KEY", "DEFAULT", "LABEL", "TOOLTIP"});
	for (const ExtraOptionInfo &option : options)
		table.addRow({textOf(option.configKey), option.defaultValue ? "on" : "off", textOf(option.label), textOf(option.tooltip)});
	table.print(out);
}

} // namespace TarvexDetect
