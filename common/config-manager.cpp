#include "common/config-manager.h"

#include "common/ini-file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

const char *const ConfigManager::kApplicationDomain = "tarvex";

namespace {

const String kEmpty;

String errnoText() {
	return String(std::strerror(errno));
}

// The file a save replaces: the target of a symbolic link rather than the
// link itself, so that a linked settings file stays linked.
String resolveSaveTarget(const String &path) {
	struct stat st;
	if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
		return path;
	char *real = ::realpath(path.c_str(), nullptr);
	if (!real)
		return path;
	String resolved(real);
	std::free(real);
	return resolved;
}

String directoryOf(const String &path) {
	const size_t slash = path.findLastOf('/');
	if (slash == String::npos)
		return ".";
	if (slash == 0)
		return "/";
	return path.substr(0, slash);
}

bool writeAll(int fd, const String &text) {
	const char *data = text.c_str();
	size_t left = text.size();
	while (left > 0) {
		const ssize_t written = ::write(fd, data, left);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		data += written;
		left -= static_cast<size_t>(written);
	}
	return true;
}

// The permissions a new file would get, or those of the file being replaced.
mode_t permissionsFor(const String &target) {
	struct stat st;
	if (::stat(target.c_str(), &st) == 0)
		return st.st_mode & 07777;
	const mode_t mask = ::umask(0);
	::umask(mask);
	return 0666 & ~mask;
}

// Makes the rename itself durable; failure here loses nothing already written.
void syncDirectory(const String &dir) {
	const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	::fsync(fd);
	::close(fd);
}

// Writes the text to a temporary file in the target's directory and renames
// it over the target. On failure the temporary file is gone and the target
// untouched; `reason` says what went wrong.
bool replaceFileAtomically(const String &target, const String &text, String &reason) {
	struct stat st;
	if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
		reason = "not a regular file";
		return false;
	}
	const String dir = directoryOf(target);
	const size_t slash = target.findLastOf('/');
	const String base = slash == String::npos ? target : target.substr(slash + 1);
	std::string tempName = (dir + "/." + base + ".XXXXXX").std();
	const int fd = ::mkstemp(tempName.data());
	if (fd < 0) {
		reason = "cannot create a temporary file in " + dir + ": " + errnoText();
		return false;
	}
	// mkstemp makes the file private; give it the permissions the settings
	// file has (or would get). Failing that is no reason to lose the save.
	(void)::fchmod(fd, permissionsFor(target));
	bool ok = writeAll(fd, text);
	if (!ok)
		reason = "write failed: " + errnoText();
	if (ok && ::fsync(fd) != 0) {
		reason = "flush failed: " + errnoText();
		ok = false;
	}
	if (::close(fd) != 0 && ok) {
		reason = "close failed: " + errnoText();
		ok = false;
	}
	if (ok && ::rename(tempName.c_str(), target.c_str()) != 0) {
		reason = "cannot replace the file: " + errnoText();
		ok = false;
	}
	if (!ok) {
		::unlink(tempName.c_str());
		return false;
	}
	syncDirectory(dir);
	return true;
}

bool parseInt(const String &text, int &value) {
	if (text.empty())
		return false;
	errno = 0;
	char *end = nullptr;
	const long parsed = std::strtol(text.c_str(), &end, 10);
	if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
		return false;
	value = static_cast<int>(parsed);
	return true;
}

// Name lists keep the order names were added in; lookups ignore case.
void removeNameIgnoringCase(Array<String> &names, const String &name) {
	for (uint32_t i = 0; i < names.size(); ++i) {
		if (names[i].equalsIgnoreCase(name)) {
			names.remove_at(i);
			return;
		}
	}
}

} // namespace

void ConfigManager::Domain::setVal(const String &key, const String &value) {
	if (!_values.contains(key))
		_keys.push_back(key);
	_values.setVal(key, value);
}

void ConfigManager::Domain::erase(const String &key) {
	if (!_values.contains(key))
		return;
	_values.erase(key);
	removeNameIgnoringCase(_keys, key);
}

void ConfigManager::Domain::clear() {
	_values.clear();
	_keys.clear();
}

ConfigManager &ConfigManager::instance() {
	static ConfigManager manager;
	return manager;
}

bool ConfigManager::isApplicationDomain(const String &domain) {
	return domain.equalsIgnoreCase(kApplicationDomain);
}

void ConfigManager::clearDomains() {
	_appDomain.clear();
	_gameDomains.clear();
	_gameDomainNames.clear();
}

void ConfigManager::reset() {
	clearDomains();
	_defaults.clear();
	_activeDomain.clear();
	_fileName.clear();
}

bool ConfigManager::loadConfigFile(const String &path, String &errorMessage) {
	clearDomains();
	_fileName.clear();
	INIFile ini;
	if (!ini.loadFromFile(path)) {
		errorMessage = "Could not load settings file \"" + path + "\": " + ini.errorText();
		return false;
	}
	for (const INIFile::Section &section : ini.getSections()) {
		Domain *domain = writableDomain(section.name);
		for (const INIFile::KeyValue &kv : section.keys)
			domain->setVal(kv.key, kv.value);
	}
	_fileName = path;
	errorMessage.clear();
	return true;
}

bool ConfigManager::saveConfigFile(String &errorMessage) {
	if (_fileName.empty()) {
		errorMessage = "No settings file to save to";
		return false;
	}
	return saveConfigFile(_fileName, errorMessage);
}

bool ConfigManager::saveConfigFile(const String &path, String &errorMessage) {
	INIFile ini;
	ini.addSection(kApplicationDomain);
	for (const String &key : _appDomain.keys())
		ini.setKey(key, kApplicationDomain, _appDomain.getVal(key));
	for (const String &name : _gameDomainNames) {
		const Domain &domain = _gameDomains.getVal(name);
		ini.addSection(name);
		for (const String &key : domain.keys())
			ini.setKey(key, name, domain.getVal(key));
	}
	String text;
	String reason;
	if (!ini.saveToString(text))
		reason = ini.errorText();
	else if (path.empty())
		reason = "no file name";
	else if (replaceFileAtomically(resolveSaveTarget(path), text, reason))
		reason.clear();
	if (!reason.empty()) {
		errorMessage = "Could not save settings file \"" + path + "\": " + reason;
		return false;
	}
	errorMessage.clear();
	return true;
}

const ConfigManager::Domain *ConfigManager::activeGameDomain() const {
	if (_activeDomain.empty())
		return nullptr;
	return getDomain(_activeDomain);
}

bool ConfigManager::hasKey(const String &key) const {
	const Domain *game = activeGameDomain();
	return (game && game->contains(key)) || _appDomain.contains(key);
}

bool ConfigManager::hasKey(const String &key, const String &domain) const {
	if (domain.empty())
		return hasKey(key);
	const Domain *d = getDomain(domain);
	return d && d->contains(key);
}

const String &ConfigManager::get(const String &key) const {
	const Domain *game = activeGameDomain();
	if (game && game->contains(key))
		return game->getVal(key);
	if (_appDomain.contains(key))
		return _appDomain.getVal(key);
	if (_defaults.contains(key))
		return _defaults.getVal(key);
	return kEmpty;
}

const String &ConfigManager::get(const String &key, const String &domain) const {
	if (domain.empty())
		return get(key);
	const Domain *d = getDomain(domain);
	if (d && d->contains(key))
		return d->getVal(key);
	if (_defaults.contains(key))
		return _defaults.getVal(key);
	return kEmpty;
}

int ConfigManager::getInt(const String &key, const String &domain) const {
	int value = 0;
	return parseInt(get(key, domain), value) ? value : 0;
}

bool ConfigManager::getBool(const String &key, const String &domain) const {
	bool value = false;
	return parseBool(get(key, domain), value) ? value : false;
}

ConfigManager::Domain *ConfigManager::writableDomain(const String &domain) {
	const String &name = domain.empty() ? _activeDomain : domain;
	if (name.empty() || isApplicationDomain(name))
		return &_appDomain;
	addGameDomain(name);
	return &_gameDomains.getOrCreateVal(name);
}

void ConfigManager::set(const String &key, const String &value) {
	writableDomain(String())->setVal(key, value);
}

void ConfigManager::set(const String &key, const String &value, const String &domain) {
	writableDomain(domain)->setVal(key, value);
}

void ConfigManager::setInt(const String &key, int value, const String &domain) {
	set(key, String::format("%d", value), domain);
}

void ConfigManager::setBool(const String &key, bool value, const String &domain) {
	set(key, value ? "true" : "false", domain);
}

void ConfigManager::removeKey(const String &key, const String &domain) {
	const String &name = domain.empty() ? _activeDomain : domain;
	Domain *d = name.empty() ? &_appDomain : getDomain(name);
	if (d)
		d->erase(key);
}

void ConfigManager::registerDefault(const String &key, const String &value) {
	_defaults.setVal(key, value);
}

void ConfigManager::registerDefault(const String &key, int value) {
	registerDefault(key, String::format("%d", value));
}

void ConfigManager::registerDefault(const String &key, bool value) {
	registerDefault(key, String(value ? "true" : "false"));
}

ConfigManager::Domain *ConfigManager::getDomain(const String &domain) {
	if (domain.empty())
		return nullptr;
	if (isApplicationDomain(domain))
		return &_appDomain;
	auto it = _gameDomains.find(domain);
	return it == _gameDomains.end() ? nullptr : &it->_value;
}

const ConfigManager::Domain *ConfigManager::getDomain(const String &domain) const {
	if (domain.empty())
		return nullptr;
	if (isApplicationDomain(domain))
		return &_appDomain;
	auto it = _gameDomains.find(domain);
	return it == _gameDomains.end() ? nullptr : &it->_value;
}

bool ConfigManager::hasGameDomain(const String &domain) const {
	return !domain.empty() && _gameDomains.contains(domain);
}

void ConfigManager::addGameDomain(const String &domain) {
	if (domain.empty() || isApplicationDomain(domain) || _gameDomains.contains(domain))
		return;
	_gameDomains.getOrCreateVal(domain);
	_gameDomainNames.push_back(domain);
}

void ConfigManager::removeGameDomain(const String &domain) {
	if (!hasGameDomain(domain))
		return;
	_gameDomains.erase(domain);
	removeNameIgnoringCase(_gameDomainNames, domain);
}

void ConfigManager::setActiveDomain(const String &domain) {
	_activeDomain = isApplicationDomain(domain) ? String() : domain;
}

ConfigManager::Domain *ConfigManager::getActiveDomain() {
	if (_activeDomain.empty())
		return &_appDomain;
	return getDomain(_activeDomain);
}

} // namespace Common
