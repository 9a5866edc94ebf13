#ifndef TEST_COMMON_IO_FAULT_PLAN_H
#define TEST_COMMON_IO_FAULT_PLAN_H

// A fault injector for the file layer's calls (common/io-faults.h) that
// counts them by kind and makes one of them fail: the Nth call among the
// kinds chosen, counting from 1, gets the fault chosen (or it and a few
// after it); every other call goes ahead. A plan with no fault only counts. It is installed while it lives.

#include "common/io-faults.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

class IoFaultPlan : public Common::Io::IoFaultInjector {
public:
	using IoCall = Common::Io::IoCall;
	using IoFault = Common::Io::IoFault;

	static constexpr size_t kKinds = 5;

	// The calls of the kinds given, as one set.
	class Kinds {
	public:
		Kinds(std::initializer_list<IoCall> calls) {
			for (IoCall call : calls)
				_bits |= bit(call);
		}
		static Kinds all() { return {IoCall::kOpen, IoCall::kRead, IoCall::kStat, IoCall::kReadDirectory, IoCall::kClose}; }
		bool has(IoCall call) const { return _bits & bit(call); }

	private:
		static unsigned bit(IoCall call) { return 1u << static_cast<unsigned>(call); }
		unsigned _bits = 0;
	};

	static IoFault error(int value) { return IoFault{IoFault::kError, value}; }
	static IoFault shortCount() { return IoFault{IoFault::kShortCount, 0}; }

	// Counts only.
	IoFaultPlan() : IoFaultPlan(Kinds{}, 0, IoFault()) {}
	// `times`: that call and the ones after it among the kinds, as a fault
	// that lasts.
	IoFaultPlan(Kinds kinds, uint64_t nth, IoFault fault, uint64_t times = 1) : _kinds(kinds), _nth(nth), _last(nth + times - 1), _fault(fault) {
		Common::Io::setIoFaultInjector(this);
	}
	~IoFaultPlan() { Common::Io::setIoFaultInjector(nullptr); }
	IoFaultPlan(const IoFaultPlan &) = delete;
	IoFaultPlan &operator=(const IoFaultPlan &) = delete;

	IoFault before(IoCall call) override {
		++_counts[static_cast<size_t>(call)];
		if (!_kinds.has(call))
			return IoFault();
		const uint64_t chosen = ++_chosen;
		if (chosen < _nth || chosen > _last)
			return IoFault();
		_fired = call;
		_hasFired = true;
		return _fault;
	}

	uint64_t count(IoCall call) const { return _counts[static_cast<size_t>(call)]; }
	uint64_t count(Kinds kinds) const {
		uint64_t total = 0;
		for (size_t i = 0; i < kKinds; ++i)
			total += kinds.has(static_cast<IoCall>(i)) ? _counts[i].load() : 0;
		return total;
	}
	// Whether the fault was handed out, and to which kind of call.
	bool fired() const { return _hasFired; }
	IoCall firedCall() const { return _fired; }

	static const char *name(IoCall call) {
		static const char *const names[kKinds] = {"open", "read", "stat", "directory read", "close"};
		return names[static_cast<size_t>(call)];
	}
	static std::string describe(const IoFault &fault) {
		if (fault.kind == IoFault::kShortCount)
			return "short count";
		if (fault.kind == IoFault::kError)
			return fault.error == EINTR ? "EINTR" : std::strerror(fault.error);
		return "none";
	}

private:
	Kinds _kinds;
	uint64_t _nth;
	uint64_t _last;
	IoFault _fault;
	std::array<std::atomic<uint64_t>, kKinds> _counts{};
	std::atomic<uint64_t> _chosen{0};
	std::atomic<bool> _hasFired{false};
	std::atomic<IoCall> _fired{IoCall::kOpen};
};

#endif
