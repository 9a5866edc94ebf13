/*
 * Registers the backend test bed as a detectable engine, with its names and table handed to the
 * base class. It adds no scan settings, debug channels, options or fallback of its own.
 */
#include "base/detection/detection-export.h"
#include "engines/testbed/detection_tables.h"

class TestbedMetaEngineDetection : public AdvancedMetaEngineDetection {
public:
	TestbedMetaEngineDetection() : AdvancedMetaEngineDetection(testbedGameDescriptions, sizeof(ADGameDescription), testbedGames) {}

	const char *getEngineId() const override { return "testbed"; }
	const char *getName() const override { return "TestBed: The Backend Testing Framework"; }
	const char *getOriginalCopyright() const override { return "TestBed is a diagnostic module and runs no original game"; }
};

REGISTER_DETECTION_MODULE(TESTBED, TestbedMetaEngineDetection)
