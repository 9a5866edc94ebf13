/*
 * Turns a comma-separated list of debug channel names into one bit mask: the list is cut at
 * commas, each piece is stripped of blanks and looked up, and the bits found are joined.
 */
#include "tools/tarvex-detect/debug-flags.h"

#include "common/textconsole.h"
#include "scan/modules.h"

namespace TarvexDetect {

namespace {

std::string trimmed(const std::string &text) {
	size_t begin = text.find_first_not_of(" \t");
	if (begin == std::string::npos)
		return std::string();
	size_t end = text.find_last_not_of(" \t");
	return text.substr(begin, end - begin + 1);
}

bool channelBitsOf(const std::string &name, const PluginList &plugins, uint32_t &bits) {
	Common::String wanted(name);
	if (wanted.equalsIgnoreCase("all")) {
		bits = 0xFFFFFFFFu;
		return true;
	}
	if (wanted.equalsIgnoreCase("detection")) {
		bits = Common::kDebugGlobalDetection;
		return true;
	}
	bool known = false;
	// Several modules may use the same name with different bits, so the search goes on after a
	// match.
	bits = 0;
	for (const Plugin *plugin : plugins) {
		const DebugChannelInfo *channel = Scan::moduleOf(plugin).getDebugChannels();
		for (; channel && channel->name; ++channel) {
			if (wanted.equalsIgnoreCase(channel->name)) {
				bits |= channel->channel;
				known = true;
			}
		}
	}
	return known;
}

} // namespace

bool resolveDebugFlags(const std::string &list, const PluginList &plugins, uint32_t &channels, std::string &unknown) {
	channels = 0;
	size_t start = 0;
	// With `<=`, an empty list or one ending in a comma gets a last pass over an empty piece,
	// which is skipped.
	while (start <= list.size()) {
		size_t comma = list.find(',', start);
		if (comma == std::string::npos)
			comma = list.size();
		std::string name = trimmed(list.substr(start, comma - start));
		start = comma + 1;
		if (name.empty())
			continue;
		uint32_t bits = 0;
		if (!channelBitsOf(name, plugins, bits)) {
			// `channels` still holds the bits of earlier names here.
			unknown = name;
			return false;
		}
		channels |= bits;
	}
	return true;
}

} // namespace TarvexDetect
