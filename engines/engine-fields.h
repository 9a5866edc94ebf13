#ifndef ENGINES_ENGINE_FIELDS_H
#define ENGINES_ENGINE_FIELDS_H

// The fields an engine appends to every row of its table (its game type,
// feature bits, version numbers), declared by the module so that rows
// made at run time, such as those of rows files, can carry them too. In
// the rows format each field is one 32-bit word; in the engine's row type
// it is a 16- or 32-bit number, signed or not, at its offset from the start
// of the row. A list ends with an entry whose name is null.
//
// Fields that are not numbers (an engine's texts) are not declared: a row
// made at run time leaves them zero, that is null.

#include "common/api.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

struct ADGameDescription;

struct TARVEX_API ADEngineField {
	const char *name;
	uint32_t offset;
	uint8_t bytes; // 2 or 4
	bool isSigned;
};

// One field of the row type `Record`: AD_ENGINE_FIELD(AccessGameRecord, gameType).
#define AD_ENGINE_FIELD(Record, member)                                                                     \
	ADEngineField {                                                                                         \
		#member, static_cast<uint32_t>(offsetof(Record, member)), static_cast<uint8_t>(sizeof(Record::member)), \
			std::is_signed_v<decltype(Record::member)>                                                      \
	}
// One element of an array field: AD_ENGINE_FIELD_AT(KyraGameRecord, engineData, 2).
#define AD_ENGINE_FIELD_AT(Record, member, index)                                                           \
	ADEngineField {                                                                                         \
		#member "[" #index "]", static_cast<uint32_t>(offsetof(Record, member) + (index) * sizeof(Record::member[0])), \
			static_cast<uint8_t>(sizeof(Record::member[0])),                                                \
			std::is_signed_v<std::remove_reference_t<decltype(Record::member[0])>>                          \
	}
#define AD_ENGINE_FIELDS_END ADEngineField{nullptr, 0, 0, false}

// The number of fields of a list (0 for null).
TARVEX_API size_t engineFieldCount(const ADEngineField *fields);

// The fields' names separated by ", " ("gameType, features").
TARVEX_API std::string engineFieldNames(const ADEngineField *fields);

// Why `value` cannot be stored in `field`, or "": a word of the rows format
// is a 32-bit number, and a 16-bit field takes 0 to 65535 (or -32768 to 32767).
TARVEX_API std::string engineWordProblem(const ADEngineField &field, int64_t value);

// The words of a row of the engine's row type (`row` points at its start).
TARVEX_API std::vector<int64_t> readEngineWords(const ADEngineField *fields, const ADGameDescription &row);

// Stores words that engineWordProblem accepts into a row of the engine's
// row type; `words` holds one word per field, in the list's order.
TARVEX_API void writeEngineWords(const ADEngineField *fields, const std::vector<int64_t> &words, ADGameDescription &row);

#endif
