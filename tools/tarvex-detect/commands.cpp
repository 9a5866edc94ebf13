/*
 * Gathers the command rows defined by the other command files into one fixed array and hands it
 * out as a read-only view.
 */
#include "tools/tarvex-detect/commands.h"

#include "tools/tarvex-detect/add.h"
#include "tools/tarvex-detect/cache-command.h"
#include "tools/tarvex-detect/codes.h"
#include "tools/tarvex-detect/engine-info.h"
#include "tools/tarvex-detect/explain.h"
#include "tools/tarvex-detect/identify.h"
#include "tools/tarvex-detect/panel.h"
#include "tools/tarvex-detect/report.h"
#include "tools/tarvex-detect/scan-command.h"

namespace TarvexDetect {

namespace {

const CommandRow *const kCommands[] = {
	&kEnginesCommand,  &kGamesCommand, &kFindCommand,  &kChannelsCommand, &kOptionsCommand, &kScanCommand,
	&kReportCommand,   &kExplainCommand, &kAddCommand, &kPanelCommand, &kIdentifyCommand, &kCacheCommand,
	&kCodesCommand,
};

} // namespace

// The span points at an array that lives as long as the program, so callers may keep it.
std::span<const CommandRow *const> commandTable() {
	return kCommands;
}

} // namespace TarvexDetect
