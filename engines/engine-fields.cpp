/*
 * Describes, checks and copies the numbers an engine adds to its table rows. The functions that
 * take a list walk it through engineFieldCount, so a null list acts as an empty one. Words travel
 * as 64-bit integers, which can hold both the signed and the unsigned reading of a 32-bit field. A
 * word should pass engineWordProblem before it reaches writeEngineWords, which narrows it without
 * a check.
 */
#include "engines/engine-fields.h"

#include <cstring>

size_t engineFieldCount(const ADEngineField *fields) {
	size_t count = 0;
	while (fields && fields[count].name)
		++count;
	return count;
}

std::string engineFieldNames(const ADEngineField *fields) {
	std::string names;
	for (size_t i = 0; i < engineFieldCount(fields); ++i)
		names += (i ? ", " : "") + std::string(fields[i].name);
	return names;
}

std::string engineWordProblem(const ADEngineField &field, int64_t value) {
	int64_t low = 0;
	int64_t high = 0;
	// Any width other than 2 is handled as four bytes, here and in the copying functions, so a
	// declared member has to be 2 or 4 bytes wide.
	if (field.bytes == 2) {
		low = field.isSigned ? INT16_MIN : 0;
		high = field.isSigned ? INT16_MAX : UINT16_MAX;
	} else {
		// Either reading of a 32-bit word is taken: a signed field may be
		// given its two's-complement pattern and an unsigned one a negative.
		low = INT32_MIN;
		high = UINT32_MAX;
	}
	if (value >= low && value <= high)
		return std::string();
	return std::string("the word ") + std::to_string(value) + " for " + field.name + " is outside " + std::to_string(low) +
	       " to " + std::to_string(high);
}

namespace {

unsigned char *fieldAt(ADGameDescription &row, const ADEngineField &field) {
	// The offset counts from the start of the engine's whole row, so the common record must be
	// that row's first member.
	return reinterpret_cast<unsigned char *>(&row) + field.offset;
}

const unsigned char *fieldAt(const ADGameDescription &row, const ADEngineField &field) {
	return reinterpret_cast<const unsigned char *>(&row) + field.offset;
}

} // namespace

std::vector<int64_t> readEngineWords(const ADEngineField *fields, const ADGameDescription &row) {
	std::vector<int64_t> words;
	for (size_t i = 0; i < engineFieldCount(fields); ++i) {
		const ADEngineField &field = fields[i];
		if (field.bytes == 2) {
			uint16_t raw = 0;
			std::memcpy(&raw, fieldAt(row, field), sizeof raw);
			// The stored bits FFFF come back as -1 from a signed field and as 65535 from an
			// unsigned one.
			words.push_back(field.isSigned ? int64_t(int16_t(raw)) : int64_t(raw));
		} else {
			uint32_t raw = 0;
			std::memcpy(&raw, fieldAt(row, field), sizeof raw);
			words.push_back(field.isSigned ? int64_t(int32_t(raw)) : int64_t(raw));
		}
	}
	return words;
}

void writeEngineWords(const ADEngineField *fields, const std::vector<int64_t> &words, ADGameDescription &row) {
	const size_t count = engineFieldCount(fields);
	// Stops at the shorter of the two lists; fields left without a word keep the value they had.
	for (size_t i = 0; i < count && i < words.size(); ++i) {
		const ADEngineField &field = fields[i];
		if (field.bytes == 2) {
			const uint16_t raw = static_cast<uint16_t>(words[i]);
			std::memcpy(fieldAt(row, field), &raw, sizeof raw);
		} else {
			// A word of -1 is stored as FFFFFFFF, which an unsigned field reads back as
			// 4294967295.
			const uint32_t raw = static_cast<uint32_t>(words[i]);
			std::memcpy(fieldAt(row, field), &raw, sizeof raw);
		}
	}
}
