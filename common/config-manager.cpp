/*
 * Keeps string settings in layers of domains and moves them between memory and a settings file.
 * Reads go through get(), which asks the domains in turn and then the defaults; getInt and getBool
 * parse what it returns. Writes go through writableDomain(), which loading uses too, so a section
 * and a set() create a game domain in the same way. Each list of names runs beside a hash map and
 * gives the order in which saving writes, so the two must change together.
 */
#include "common/config-manager.h"

#include "common/whole-file.h"
#include "common/ini-file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Common {

const char *const ConfigManager::kApplicationDomain = "tarvex";

namespace {

// get() returns a reference, so a missing value needs an object that outlives the call.
const String kEmpty;

// HashMap::clear hands free pages back with a walk whose cost grows with the
// square of the entries; a fresh map drops the entries in linear time and
// keeps the pages for the next load.
template<class Map>
void replaceWithEmpty(Map &map) {
	map = Map();
}

bool parseInt(const String &text, int &value) {
	if (text.empty())
		return false;
	// strtol reports overflow through errno but never resets it, so an older error would make a
	// good number fail.
	errno = 0;
	char *end = nullptr;
	const long parsed = std::strtol(text.c_str(), &end, 10);
	// Text left after the number is refused: "12" gives 12, "12px" fails. The limits matter where
	// long is wider than int, as 2147483648 parses there but does not fit.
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
	// The key must be looked up before the value is stored, or it would never count as new.
	// Setting "Volume" and then "volume" keeps one entry, listed under its first spelling.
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
	replaceWithEmpty(_values);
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
	replaceWithEmpty(_gameDomains);
	_gameDomainNames.clear();
}

void ConfigManager::reset() {
	clearDomains();
	_defaults.clear();
	_activeDomain.clear();
	_fileName.clear();
}

bool ConfigManager::loadConfigFile(const String &path, String &errorMessage) {
	// Cleared before the file is read, so a failed load leaves no old settings behind. The
	// defaults and the active domain's name stay.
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
	// The chain stops at the first failure, so nothing is written when the text could not be built
	// or the path is empty.
	if (!ini.saveToString(text))
		reason = ini.errorText();
	else if (path.empty())
		reason = "no file name";
	else if (Common::writeFileAtomically(path, text, reason))
		reason.clear();
	if (!reason.empty()) {
		errorMessage = "Could not save settings file \"" + path + "\": " + reason;
		return false;
	}
	errorMessage.clear();
	return true;
}

// Null both when no target is active and when the active one has no domain yet; lookups then go on
// to _appDomain.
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
	// An empty name means the active lookup, which covers the application domain too; a named
	// domain is searched alone.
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
	// Does nothing for a known name. A new one enters the map and the name list together, which
	// getOrCreateVal alone would not do.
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
	// Looks the domain up instead of calling writableDomain, so removing a key from an unknown
	// target does not create it.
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
	// The result points into the map itself, so it must not be kept across a load or reset(),
	// which replace the map.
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
	// Refusing the application name keeps it out of _gameDomains, so removeGameDomain cannot
	// remove the application domain.
	if (domain.empty() || isApplicationDomain(domain) || _gameDomains.contains(domain))
		return;
	_gameDomains.getOrCreateVal(domain);
	_gameDomainNames.push_back(domain);
}

void ConfigManager::removeGameDomain(const String &domain) {
	if (!hasGameDomain(domain))
		return;
	_gameDomains.erase(domain);
	// A name left in the list would make saving ask the map for a domain it no longer holds.
	removeNameIgnoringCase(_gameDomainNames, domain);
}

void ConfigManager::setActiveDomain(const String &domain) {
	// Stored as an empty name, so activeGameDomain() gives null and lookups do not treat the
	// application domain as a target.
	_activeDomain = isApplicationDomain(domain) ? String() : domain;
}

ConfigManager::Domain *ConfigManager::getActiveDomain() {
	if (_activeDomain.empty())
		return &_appDomain;
	return getDomain(_activeDomain);
}

} // namespace Common
