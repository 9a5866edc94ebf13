// Rows files: the input read as the text of a rows file (one document or a
// list of them), written back and read again (which must succeed), each
// document registered with its engine's module when it is accepted and then
// matched once against a scratch directory that holds the files its rows
// name.

#include "base/detection/detection.h"
#include "engines/user-rows.h"
#include "fuzz/fuzz_support.h"
#include "scan/modules.h"
#include "scan/rows.h"
#include "scan/scan.h"

#include <cstdlib>
#include <vector>

using namespace FuzzSupport;

namespace {

struct Modules {
	PluginList plugins;
	Modules() { plugins = DetectionDynamic().getPlugins(); }
	~Modules() {
		for (Plugin *plugin : plugins)
			delete plugin;
	}
	Modules(const Modules &) = delete;
	Modules &operator=(const Modules &) = delete;
};

struct RegistryCleaner {
	~RegistryCleaner() { UserRowRegistry::instance().clear(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	quietLog();
	static Modules modules;
	RegistryCleaner cleaner;
	const std::string text(reinterpret_cast<const char *>(data), size);

	std::vector<Scan::RowsDocument> documents;
	std::string problem;
	if (!Scan::parseRowsFile(text, documents, problem))
		return 0;
	std::vector<Scan::RowsDocument> again;
	if (!Scan::parseRowsFile(Scan::rowsFileToJson(documents).dump(), again, problem))
		std::abort();

	for (const Scan::RowsDocument &document : documents) {
		const MetaEngineDetection *module = Scan::findModule(modules.plugins, document.engineId);
		if (!module || !UserRowRegistry::instance().add(*module, document.rows, "", problem))
			continue;
		Scratch::clear();
		for (const UserRow &row : document.rows) {
			for (const UserRowFile &file : row.files) {
				if (file.name.size() < 200 && file.name.find('/') == std::string::npos && file.name != "." && file.name != "..")
					Scratch::write(file.name, std::vector<uint8_t>(file.name.begin(), file.name.end()));
			}
		}
		Common::FSList listing;
		Scratch::rootNode().getChildren(listing, Common::FSNode::kListAll);
		guarded([&] { module->detectGames(listing); });
	}
	return 0;
}
