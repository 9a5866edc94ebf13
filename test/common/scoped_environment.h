#ifndef TEST_COMMON_SCOPED_ENVIRONMENT_H
#define TEST_COMMON_SCOPED_ENVIRONMENT_H

// Environment variables set or unset for one test and put back as they were
// when it ends.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnvironment {
public:
	ScopedEnvironment() = default;
	~ScopedEnvironment() {
		for (auto it = _saved.rbegin(); it != _saved.rend(); ++it)
			apply(it->first, it->second ? it->second->c_str() : nullptr);
	}
	ScopedEnvironment(const ScopedEnvironment &) = delete;
	ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

	// Sets the variable, or unsets it when `value` is null.
	void set(const char *name, const char *value) {
		const char *before = std::getenv(name);
		_saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
		apply(name, value);
	}

private:
	static void apply(const std::string &name, const char *value) {
		if (value)
			setenv(name.c_str(), value, 1);
		else
			unsetenv(name.c_str());
	}

	std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

#endif
