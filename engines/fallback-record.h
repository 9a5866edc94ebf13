#ifndef ENGINES_FALLBACK_RECORD_H
#define ENGINES_FALLBACK_RECORD_H

// The row a module's fallback fills and hands back as its match, for a copy
// that no table row names. A module keeps one per module object; each
// fallback call starts with reset(), which sets the record back to the
// module's initial one and drops the texts of the last call.
//
// The record owns the texts its row points to: those given to setGameId,
// setExtra and addFile are copied into it. Texts of static storage (the
// module's constants) may also be assigned to the row directly.
//
// Lifetime: the row handed back stays valid, unchanged, until the module's
// next fallback call (the next reset). Callers rely on no more than that:
// the matcher turns the match into the host's record before it returns, and
// a second module's fallback leaves the first one's record alone.
//
// `Record` is the module's row type: ADGameDescription, or a struct whose
// member `desc` is the common row followed by fields of the engine's own.

#include "common/str.h"
#include "engines/advancedDetector.h"

#include <deque>

namespace FallbackRecordDetail {

inline ADGameDescription &commonRow(ADGameDescription &row) { return row; }
inline const ADGameDescription &commonRow(const ADGameDescription &row) { return row; }
template<class Record>
ADGameDescription &commonRow(Record &record) { return record.desc; }
template<class Record>
const ADGameDescription &commonRow(const Record &record) { return record.desc; }

} // namespace FallbackRecordDetail

template<class Record = ADGameDescription>
class FallbackRecord {
public:
	explicit FallbackRecord(const Record &initial) : _initial(initial), _record(initial) {}
	FallbackRecord(const FallbackRecord &) = delete;
	FallbackRecord &operator=(const FallbackRecord &) = delete;

	// Starts a call: the initial record again, no text of the last call kept.
	Record &reset() {
		_record = _initial;
		_texts.clear();
		return _record;
	}

	Record &record() { return _record; }
	const Record &record() const { return _record; }
	ADGameDescription &row() { return FallbackRecordDetail::commonRow(_record); }
	const ADGameDescription &row() const { return FallbackRecordDetail::commonRow(_record); }

	void setGameId(const Common::String &gameId) { row().gameId = keep(gameId); }
	void setExtra(const Common::String &extra) { row().extra = keep(extra); }

	// Names the row's next file (a null md5 and a size of -1 accept any
	// content); false, naming nothing, when the row names kADMaxRowFiles
	// files already.
	bool addFile(const Common::String &name, const char *md5 = nullptr, int64_t size = -1) {
		ADFileEntry *files = row().files;
		const int count = rowFileCount(row());
		if (count == kADMaxRowFiles)
			return false;
		const char *keptMd5 = md5 ? keep(md5) : nullptr;
		files[count] = ADFileEntry{keep(name), 0, keptMd5, size};
		files[count + 1] = AD_LISTEND;
		return true;
	}

	// The match that hands the row back.
	ADDetectedGame match() const { return ADDetectedGame(&row()); }

private:
	const char *keep(const Common::String &text) {
		// A deque never moves its elements as it grows, so the texts
		// already handed out stay where they are.
		_texts.push_back(text);
		return _texts.back().c_str();
	}

	const Record _initial;
	Record _record;
	std::deque<Common::String> _texts;
};

#endif
