/*
 * Holds the one installed source of extra rows and a counter that shows whether anything derived
 * from those rows still holds. Without a source, lookups give an empty list or null.
 */
#include "engines/row-source.h"

namespace {
const RowSource *g_installed = nullptr;
uint64_t g_generation = 0;
}

void installExtraRowSource(const RowSource *source) {
	g_installed = source;
	noteExtraRowsChanged();
}

void noteExtraRowsChanged() {
	++g_generation;
}

uint64_t extraRowsGeneration() {
	return g_generation;
}

const RowSource *installedExtraRowSource() {
	return g_installed;
}

const std::vector<const ADGameDescription *> &extraRowsOf(const char *engineId) {
	// The function returns a reference, so the empty list has to outlive the call.
	static const std::vector<const ADGameDescription *> none;
	return g_installed ? g_installed->rowsOf(engineId) : none;
}

const char *extraRowOrigin(const ADGameDescription *row) {
	return g_installed ? g_installed->originOf(row) : nullptr;
}
