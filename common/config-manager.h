#ifndef COMMON_CONFIG_MANAGER_H
#define COMMON_CONFIG_MANAGER_H

// Settings: the application domain "tarvex", one domain per target, and the
// registered defaults. A lookup without a domain searches the active domain,
// then the application domain, then the defaults. A lookup in a named domain
// searches that domain only, with the defaults as the last resort (so a
// registered default answers for a target that lacks the key); hasKey never
// counts defaults. Domain names and keys compare ignoring case, and the
// application domain may be named "tarvex" wherever a domain is asked for.
//
// The active domain is a name: activating a target that has no domain yet
// creates nothing, lookups then fall through to the application domain and
// the defaults, and the first value set without a domain creates it.
//
// The settings file is an INI file whose section "tarvex" is the application
// domain and whose other sections are targets. Saving writes a temporary
// file beside it, flushes it to disk and renames it over the old one, so a
// crash never leaves a half-written file; a failed save leaves the old file
// as it was. A failed load forgets the file name, so that a later save
// without a name cannot overwrite the file the user could not load.

#include "common/array.h"
#include "common/hashmap.h"
#include "common/str.h"

namespace Common {

class TARVEX_API ConfigManager {
public:
	static const char *const kApplicationDomain; // "tarvex"

	class TARVEX_API Domain {
	public:
		bool contains(const String &key) const { return _values.contains(key); }
		const String &getVal(const String &key) const { return _values.getVal(key); }
		void setVal(const String &key, const String &value);
		void erase(const String &key);
		bool empty() const { return _keys.empty(); }
		size_t size() const { return _keys.size(); }
		// Keys in the order they were first set.
		const Array<String> &keys() const { return _keys; }
		void clear();

	private:
		HashMap<String, String, IgnoreCase_Hash, IgnoreCase_EqualTo> _values;
		Array<String> _keys;
	};

	static ConfigManager &instance();

	// Replaces every domain with the file's contents; false with a message
	// when the file cannot be read or is malformed (the settings stay empty).
	bool loadConfigFile(const String &path, String &errorMessage);
	// Writes every domain back to the file loaded last (or to `path`, which
	// does not change the remembered file name). A symbolic link is followed:
	// the file it points to is replaced, the link kept.
	bool saveConfigFile(String &errorMessage);
	bool saveConfigFile(const String &path, String &errorMessage);
	const String &getConfigFileName() const { return _fileName; }

	bool hasKey(const String &key) const;
	bool hasKey(const String &key, const String &domain) const;
	// The value, or "" when absent everywhere searched.
	const String &get(const String &key) const;
	const String &get(const String &key, const String &domain) const;
	// Numbers that do not parse are 0, booleans that do not parse false.
	int getInt(const String &key, const String &domain = String()) const;
	bool getBool(const String &key, const String &domain = String()) const;

	// Without a domain, the active domain (the application domain when none is active).
	void set(const String &key, const String &value);
	void set(const String &key, const String &value, const String &domain);
	void setInt(const String &key, int value, const String &domain = String());
	void setBool(const String &key, bool value, const String &domain = String());
	void removeKey(const String &key, const String &domain);

	void registerDefault(const String &key, const String &value);
	void registerDefault(const String &key, const char *value) { registerDefault(key, String(value)); }
	void registerDefault(const String &key, int value);
	void registerDefault(const String &key, bool value);
	bool hasDefault(const String &key) const { return _defaults.contains(key); }
	const Domain &getDefaults() const { return _defaults; }

	// Null when the domain does not exist (and for an empty name).
	Domain *getDomain(const String &domain);
	const Domain *getDomain(const String &domain) const;
	bool hasGameDomain(const String &domain) const;
	void addGameDomain(const String &domain);
	void removeGameDomain(const String &domain);
	const Array<String> &getGameDomains() const { return _gameDomainNames; }

	// An empty name (or "tarvex") makes the application domain the active one.
	void setActiveDomain(const String &domain);
	// Empty while the application domain is active.
	const String &getActiveDomainName() const { return _activeDomain; }
	// Null while the active target has no domain yet.
	Domain *getActiveDomain();

	// Drops every domain, default and the active domain (used between tests).
	void reset();

private:
	static bool isApplicationDomain(const String &domain);
	// The domain a write goes to, created when it is a target without one.
	Domain *writableDomain(const String &domain);
	const Domain *activeGameDomain() const;
	void clearDomains();

	Domain _appDomain;
	Domain _defaults;
	HashMap<String, Domain, IgnoreCase_Hash, IgnoreCase_EqualTo> _gameDomains;
	Array<String> _gameDomainNames;
	String _activeDomain;
	String _fileName;
};

} // namespace Common

#define ConfMan Common::ConfigManager::instance()

#endif
