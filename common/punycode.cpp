#include "common/punycode.h"

#include <cstdint>
#include <limits>
#include <vector>

// Punycode as RFC 3492 defines it: the basic (ASCII) code points first, a
// delimiter when there are any, then the other code points as generalised
// variable-length integers of insertion deltas. Every arithmetic step that
// the RFC says can overflow is checked against the 32-bit range.

namespace Common {

namespace {

const uint32_t kBase = 36;
const uint32_t kTMin = 1;
const uint32_t kTMax = 26;
const uint32_t kSkew = 38;
const uint32_t kDamp = 700;
const uint32_t kInitialBias = 72;
const uint32_t kInitialN = 0x80;
const char kDelimiter = '-';
const uint32_t kMaxInt = std::numeric_limits<uint32_t>::max();
const uint32_t kMaxCodePoint = 0x10FFFF;

const char kPrefix[] = "xn--";
const size_t kPrefixLength = 4;

typedef std::vector<uint32_t> CodePoints;

bool isSurrogate(uint32_t cp) {
	return cp >= 0xD800 && cp <= 0xDFFF;
}

// Number of continuation bytes for a lead byte, and the lead's payload bits;
// false for a byte that cannot start a sequence.
bool utf8Lead(uint8_t lead, int &extra, uint32_t &cp) {
	if (lead < 0x80) { extra = 0; cp = lead; return true; }
	if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; cp = lead & 0x1F; return true; }
	if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; cp = lead & 0x0F; return true; }
	if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; cp = lead & 0x07; return true; }
	return false;
}

// Strict UTF-8: no truncated sequences, overlong forms, surrogates or code
// points beyond U+10FFFF.
bool decodeUtf8(const String &src, CodePoints &out) {
	static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
	const size_t len = src.size();
	for (size_t i = 0; i < len;) {
		int extra;
		uint32_t cp;
		if (!utf8Lead(static_cast<uint8_t>(src[i]), extra, cp) || i + extra >= len)
			return false;
		for (int k = 1; k <= extra; ++k) {
			uint8_t next = static_cast<uint8_t>(src[i + k]);
			if ((next & 0xC0) != 0x80)
				return false;
			cp = (cp << 6) | (next & 0x3F);
		}
		if (cp < kMinimum[extra] || cp > kMaxCodePoint || isSurrogate(cp))
			return false;
		out.push_back(cp);
		i += extra + 1;
	}
	return true;
}

// RFC 3492 section 6.1.
uint32_t adaptBias(uint32_t delta, uint32_t numPoints, bool firstTime) {
	delta = firstTime ? delta / kDamp : delta / 2;
	delta += delta / numPoints;
	uint32_t k = 0;
	while (delta > ((kBase - kTMin) * kTMax) / 2) {
		delta /= kBase - kTMin;
		k += kBase;
	}
	return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

char encodeDigit(uint32_t d) {
	return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26));
}

// The digit value of a character, or kBase when it is not a digit.
uint32_t decodeDigit(char c) {
	if (c >= '0' && c <= '9')
		return 26 + (c - '0');
	if (c >= 'a' && c <= 'z')
		return c - 'a';
	if (c >= 'A' && c <= 'Z')
		return c - 'A';
	return kBase;
}

uint32_t threshold(uint32_t k, uint32_t bias) {
	if (k <= bias)
		return kTMin;
	if (k >= bias + kTMax)
		return kTMax;
	return k - bias;
}

// Appends delta as a generalised variable-length integer.
void encodeDelta(uint32_t delta, uint32_t bias, std::string &out) {
	uint32_t q = delta;
	for (uint32_t k = kBase;; k += kBase) {
		uint32_t t = threshold(k, bias);
		if (q < t)
			break;
		out += encodeDigit(t + (q - t) % (kBase - t));
		q = (q - t) / (kBase - t);
	}
	out += encodeDigit(q);
}

uint32_t smallestAtLeast(const CodePoints &input, uint32_t n) {
	uint32_t m = kMaxInt;
	for (uint32_t cp : input)
		if (cp >= n && cp < m)
			m = cp;
	return m;
}

// RFC 3492 section 6.3.
bool encodeCodePoints(const CodePoints &input, std::string &out) {
	uint32_t basicCount = 0;
	for (uint32_t cp : input)
		if (cp < kInitialN) {
			out += static_cast<char>(cp);
			++basicCount;
		}
	if (basicCount)
		out += kDelimiter;

	uint32_t n = kInitialN, delta = 0, bias = kInitialBias;
	const uint32_t total = static_cast<uint32_t>(input.size());
	for (uint32_t handled = basicCount; handled < total;) {
		uint32_t m = smallestAtLeast(input, n);
		if (m - n > (kMaxInt - delta) / (handled + 1))
			return false;
		delta += (m - n) * (handled + 1);
		n = m;
		for (uint32_t cp : input) {
			if (cp < n && ++delta == 0)
				return false;
			if (cp != n)
				continue;
			encodeDelta(delta, bias, out);
			bias = adaptBias(delta, handled + 1, handled == basicCount);
			delta = 0;
			++handled;
		}
		++delta;
		++n;
	}
	return true;
}

// Reads one generalised variable-length integer and adds it to i.
bool decodeDelta(const String &src, size_t &in, uint32_t bias, uint32_t &i) {
	uint32_t w = 1;
	for (uint32_t k = kBase;; k += kBase) {
		if (in >= src.size())
			return false;
		uint32_t digit = decodeDigit(src[in++]);
		if (digit >= kBase || digit > (kMaxInt - i) / w)
			return false;
		i += digit * w;
		uint32_t t = threshold(k, bias);
		if (digit < t)
			return true;
		if (w > kMaxInt / (kBase - t))
			return false;
		w *= kBase - t;
	}
}

// RFC 3492 section 6.2.
bool decodeCodePoints(const String &src, CodePoints &output) {
	size_t delimiter = src.findLastOf(kDelimiter);
	size_t basicEnd = delimiter == String::npos ? 0 : delimiter;
	for (size_t j = 0; j < basicEnd; ++j) {
		if (static_cast<uint8_t>(src[j]) >= 0x80)
			return false;
		output.push_back(static_cast<uint8_t>(src[j]));
	}

	uint32_t n = kInitialN, i = 0, bias = kInitialBias;
	for (size_t in = basicEnd > 0 ? basicEnd + 1 : 0; in < src.size();) {
		uint32_t oldi = i;
		if (!decodeDelta(src, in, bias, i))
			return false;
		const uint32_t count = static_cast<uint32_t>(output.size()) + 1;
		bias = adaptBias(i - oldi, count, oldi == 0);
		if (i / count > kMaxInt - n)
			return false;
		n += i / count;
		i %= count;
		if (n > kMaxCodePoint || isSurrogate(n))
			return false;
		output.insert(output.begin() + i, n);
		++i;
	}
	return true;
}

} // namespace

bool punycode_encode(const String &src, String &dst) {
	CodePoints input;
	std::string out;
	if (!decodeUtf8(src, input) || !encodeCodePoints(input, out))
		return false;
	dst = String(out);
	return true;
}

bool punycode_decode(const String &src, String &dst) {
	CodePoints output;
	if (!decodeCodePoints(src, output))
		return false;
	String out;
	for (uint32_t cp : output)
		appendUTF8(out, cp);
	dst = out;
	return true;
}

bool punycode_hasprefix(const String &src) {
	return src.hasPrefixIgnoreCase(kPrefix);
}

bool punycode_needEncode(const String &src) {
	for (char c : src)
		if (static_cast<uint8_t>(c) >= 0x80)
			return true;
	return false;
}

bool punycode_needEncode(const char *src) {
	for (; src && *src; ++src)
		if (static_cast<uint8_t>(*src) >= 0x80)
			return true;
	return false;
}

String punycode_encodefilename(const String &src) {
	String encoded;
	if (!punycode_needEncode(src) || !punycode_encode(src, encoded))
		return src;
	return String(kPrefix) + encoded;
}

// Only a form that our encoder could have produced is decoded: the result
// must need the "xn--" form, and it must stay one path component.
String punycode_decodefilename(const String &src) {
	String decoded;
	if (!punycode_hasprefix(src) || !punycode_decode(src.substr(kPrefixLength), decoded))
		return src;
	if (!punycode_needEncode(decoded) || decoded.contains('/') || decoded.contains('\0'))
		return src;
	return decoded;
}

} // namespace Common
