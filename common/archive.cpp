/*
 * Keeps named archives in one list sorted by priority and answers lookups by walking it from the
 * front. Names are unique in the list, so replacing an archive means calling remove before adding
 * again. Opening a file stops at the first archive that yields a stream, while the listing calls
 * visit every entry and sum the counts.
 */
#include "common/archive.h"

#include "common/stream.h"

namespace Common {

int Archive::listMatchingMembers(Array<Path> &list, const Path &pattern) const {
	Array<Path> members;
	listMembers(members);
	return appendMatchingPaths(list, members, pattern);
}

SearchManager &SearchManager::instance() {
	static SearchManager manager;
	return manager;
}

void SearchManager::addDirectory(const String &name, const FSNode &node, int priority, int depth, bool flat) {
	// Checked before the directory archive is built, as add would only delete it again.
	if (hasArchive(name))
		return;
	add(name, new FSDirectoryArchive(node, depth, flat), priority);
}

// Kept sorted: higher priorities first, and a newcomer goes behind the
// entries of its own priority.
void SearchManager::add(const String &name, Archive *archive, int priority) {
	if (!archive)
		return;
	if (hasArchive(name)) {
		// Ownership passed with the call, so a rejected archive is destroyed here and the caller's
		// pointer dangles.
		delete archive;
		return;
	}
	List<Entry>::iterator pos = _entries.begin();
	// With priorities 5, 3, 1, a new 3 stops at the 1 and lands before it.
	while (pos != _entries.end() && pos->priority >= priority)
		++pos;
	_entries.insert(pos, Entry{name, priority, SharedPtr<Archive>(archive)});
}

void SearchManager::remove(const String &name) {
	for (List<Entry>::iterator i = _entries.begin(); i != _entries.end(); ++i)
		if (i->name == name) {
			_entries.erase(i);
			return;
		}
}

bool SearchManager::hasArchive(const String &name) const {
	for (const Entry &entry : _entries)
		if (entry.name == name)
			return true;
	return false;
}

void SearchManager::clear() {
	_entries.clear();
}

bool SearchManager::hasFile(const Path &path) const {
	for (const Entry &entry : _entries)
		if (entry.archive->hasFile(path))
			return true;
	return false;
}

int SearchManager::listMatchingMembers(Array<Path> &list, const Path &pattern) const {
	int added = 0;
	for (const Entry &entry : _entries)
		added += entry.archive->listMatchingMembers(list, pattern);
	return added;
}

int SearchManager::listMembers(Array<Path> &list) const {
	int added = 0;
	for (const Entry &entry : _entries)
		added += entry.archive->listMembers(list);
	return added;
}

SeekableReadStream *SearchManager::createReadStreamForMember(const Path &path) const {
	// A null from one archive does not end the search; the next entry is tried.
	for (const Entry &entry : _entries)
		if (SeekableReadStream *stream = entry.archive->createReadStreamForMember(path))
			return stream;
	return nullptr;
}

} // namespace Common
