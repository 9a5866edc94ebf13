#ifndef ENGINES_METAENGINE_H
#define ENGINES_METAENGINE_H

// The detection-module interface every engine's module implements.

#include "common/fs.h"
#include "common/str.h"
#include "engines/game.h"
#include "engines/plugins.h"

namespace GUI {
class GuiObject;
class OptionsContainerWidget;
}

class TARVEX_API MetaEngineDetection : public PluginObject {
public:
	~MetaEngineDetection() override;

	const char *getName() const override = 0;
	const char *getEngineId() const override = 0;
	// The rights notice of the original games: one line, or several separated by line feeds.
	virtual const char *getOriginalCopyright() const = 0;

	virtual PlainGameList getSupportedGames() const = 0;
	// An empty descriptor (null gameId) when the identifier is unknown.
	virtual PlainGameDescriptor findGame(const char *gameId) const = 0;
	// The games found in one directory listing.
	virtual DetectedGames detectGames(const Common::FSList &fslist) const = 0;

	// The extra game options that a target offers (all of the engine's for an empty target).
	virtual const ExtraOptionList getExtraGuiOptions(const Common::String &target) const { return ExtraOptionList(); }
	// The engine's debug channels, ended by an entry with a null name; null when it has none.
	virtual const DebugChannelInfo *getDebugChannels() const { return nullptr; }
	virtual void registerDefaultSettings(const Common::String &target) const {}
	// An engine-specific option panel for the target's options dialog, or null.
	virtual GUI::OptionsContainerWidget *buildEngineOptionsWidgetStatic(GUI::GuiObject *boss, const Common::String &name, const Common::String &target) const { return nullptr; }
};

#endif
