#include "tools/tarvex-detect/scan.h"

#include "common/textconsole.h"

#include <exception>
#include <filesystem>
#include <optional>

namespace TarvexDetect {

bool ScanReport::hasModuleErrors() const {
	for (const DirectoryReport &directory : directories) {
		if (!directory.errors.empty())
			return true;
	}
	return false;
}

int scanStatus(const ScanReport &report) {
	if (report.hasModuleErrors())
		return kScanModuleError;
	if (!report.unreadablePaths.empty())
		return kScanUnreadablePath;
	return kScanOk;
}

namespace {

// Collects the log of one directory. `error` reports its text to the log
// before it unwinds; that text is recorded as the module's error instead, so
// it is set aside here until the call is known to have ended with it.
class DirectoryLog {
public:
	explicit DirectoryLog(std::vector<std::string> &warnings) : _warnings(warnings) {
		Common::setLogObserver([this](Common::LogKind kind, const Common::String &text) { record(kind, text); });
	}
	~DirectoryLog() { Common::setLogObserver(nullptr); }
	DirectoryLog(const DirectoryLog &) = delete;
	DirectoryLog &operator=(const DirectoryLog &) = delete;

	void beginCall() { _lastError.reset(); }

	// The call ended with the error `message`: drop its log entry.
	void callFailedWith(const std::string &message) {
		if (_lastError && *_lastError < _warnings.size() && _warnings[*_lastError] == message)
			_warnings.erase(_warnings.begin() + static_cast<std::ptrdiff_t>(*_lastError));
		_lastError.reset();
	}

private:
	void record(Common::LogKind kind, const Common::String &text) {
		if (kind == Common::LogKind::kDebug)
			return;
		if (kind == Common::LogKind::kError)
			_lastError = _warnings.size();
		// An error-level log message that does not unwind stays a message.
		_warnings.push_back(text.std());
	}

	std::vector<std::string> &_warnings;
	std::optional<size_t> _lastError;
};

const char *engineIdOf(const MetaEngineDetection *module) {
	const char *id = module->getEngineId();
	return id ? id : "";
}

// One module's answer, behind the host boundary. Returns false with the
// message when the module raised a fatal error.
bool askModule(const MetaEngineDetection *module, const Common::FSList &listing, DetectedGames &found, std::string &message) {
	Common::String hostMessage;
	try {
		if (Common::callGuarded([&] { found = module->detectGames(listing); }, hostMessage))
			return true;
		message = hostMessage.std();
	} catch (const std::bad_alloc &) {
		message = "out of memory";
	} catch (const std::exception &e) {
		message = e.what();
	}
	found.clear();
	return false;
}

} // namespace

DirectoryReport scanListing(const std::string &path, const Common::FSList &listing, const ModuleList &modules) {
	DirectoryReport report;
	report.path = path;
	DirectoryLog log(report.warnings);
	for (const MetaEngineDetection *module : modules) {
		DetectedGames found;
		std::string message;
		log.beginCall();
		if (!askModule(module, listing, found, message)) {
			log.callFailedWith(message);
			report.errors.push_back(ModuleError{engineIdOf(module), message});
			continue;
		}
		for (const DetectedGame &game : found)
			report.games.push_back(game);
	}
	return report;
}

namespace {

void scanNode(const Common::FSNode &node, const std::string &path, bool recursive, const ModuleList &modules, ScanReport &report) {
	Common::FSList listing;
	if (!node.isDirectory() || !node.getChildren(listing, Common::FSNode::kListAll, false)) {
		report.unreadablePaths.push_back(path);
		return;
	}
	DirectoryReport directory = scanListing(path, listing, modules);
	if (!recursive || !directory.isEmpty())
		report.directories.push_back(std::move(directory));
	if (!recursive)
		return;
	// The listing is sorted and holds no directory links.
	for (const Common::FSNode &child : listing) {
		if (child.isDirectory() && !child.isSymlink())
			scanNode(child, path + "/" + child.getName().std(), recursive, modules, report);
	}
}

} // namespace

std::string absolutePath(const std::string &path) {
	std::error_code failure;
	std::filesystem::path absolute = std::filesystem::absolute(path, failure);
	if (failure)
		absolute = path;
	std::string text = absolute.lexically_normal().string();
	while (text.size() > 1 && text.back() == '/')
		text.pop_back();
	return text;
}

void scanPath(const std::string &path, bool recursive, const ModuleList &modules, ScanReport &report) {
	std::string absolute = absolutePath(path);
	scanNode(Common::FSNode(absolute.c_str()), absolute, recursive, modules, report);
}

} // namespace TarvexDetect
