#ifndef TEST_ENGINES_STUB_MODULE_H
#define TEST_ENGINES_STUB_MODULE_H

// A detection module that knows no game and finds none. The tests' stand-ins
// for modules derive from it and override only what they are about.

#include "engines/metaengine.h"

class StubModule : public MetaEngineDetection {
public:
	// The name is the engine id unless given.
	explicit StubModule(const char *engineId, const char *name = nullptr)
		: _engineId(engineId), _name(name ? name : engineId) {}

	const char *getName() const override { return _name; }
	const char *getEngineId() const override { return _engineId; }
	const char *getOriginalCopyright() const override { return ""; }
	PlainGameList getSupportedGames() const override { return PlainGameList(); }
	PlainGameDescriptor findGame(const char *) const override { return PlainGameDescriptor::empty(); }
	DetectedGames detectGames(const Common::FSList &) const override { return DetectedGames(); }

private:
	const char *_engineId;
	const char *_name;
};

#endif
