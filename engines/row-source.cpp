#include "engines/row-source.h"

namespace {
const RowSource *g_installed = nullptr;
}

void installExtraRowSource(const RowSource *source) {
	g_installed = source;
	noteExtraRowsChanged();
}

void noteExtraRowsChanged() {
}

const RowSource *installedExtraRowSource() {
	return g_installed;
}

const std::vector<const ADGameDescription *> &extraRowsOf(const char *engineId) {
	static const std::vector<const ADGameDescription *> none;
	return g_installed ? g_installed->rowsOf(engineId) : none;
}

const char *extraRowOrigin(const ADGameDescription *row) {
	return g_installed ? g_installed->originOf(row) : nullptr;
}
