#include "engines/row-source.h"

namespace {
const RowSource *g_installed = nullptr;
}

void installExtraRowSource(const RowSource *source) {
	g_installed = source;
}

const RowSource *installedExtraRowSource() {
	return g_installed;
}

const std::vector<const ADGameDescription *> &extraRowsOf(const char *engineId) {
	static const std::vector<const ADGameDescription *> none;
	return g_installed ? g_installed->rowsOf(engineId) : none;
}
