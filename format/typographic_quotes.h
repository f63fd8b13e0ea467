// Typographic quotes, apostrophes, primes and dashes.
#pragma once

namespace velmora::vatix {

// Replaces straight quotes, apostrophes and double hyphens in place. The
// substitutes may be overridden by the environment variables OPENQUOTE,
// CLOSEQUOTE, OPENSQUOTE, CLOSESQUOTE, APOSTROPHE, PRIME, DOUBLEPRIME and
// 'OKINA, read anew on every call. -1 for a null line.
int TypographicQuotes(char16_t* line);
// Overrides *target from the named environment variable: a single character,
// or a character code from 32 to 65535. -1 when the value is unusable.
int GetEnvChar(const char16_t* name, char16_t* target);
// 1 when the word starting at the apostrophe is a known elision ('tis).
int IsElision(const char16_t* text);
// 1 for a, e, i, o, u and their macron forms, in either case.
int IsVowel(char16_t c);

}  // namespace velmora::vatix
