// Variable references in host text, and their replacement by values.
//
// %% is "%"; %@NAME[args] a variable function (brackets nest, the args are
// expanded first); %_NAME and %[_NAME] internal variables; %NAME% (the
// closing "%" may be left out) and %[NAME] environment variables. A name
// ends at the first character that is not a letter, digit or underscore.
// An unknown name expands to nothing; a "%" that starts no reference stays.
#pragma once

#include <string>
#include <string_view>

namespace velmora::vatix {

// Characters, terminator included, that ExpandInPlace writes at most.
inline constexpr size_t kExpansionCapacity = 8192;

// What the names stand for. Each returns 0 with the value (empty for a name
// it does not know) or the non-zero result of a failed call.
class VariableSource {
 public:
  // name keeps its leading "_".
  virtual int InternalVariable(std::u16string_view name, std::u16string& value) = 0;
  // name without the "@"; arguments already expanded.
  virtual int VariableFunction(std::u16string_view name, std::u16string_view arguments,
                               std::u16string& value) = 0;
  virtual std::u16string EnvironmentVariable(std::u16string_view name) = 0;

 protected:
  ~VariableSource() = default;
};

// Returns 0, or the result of the call that failed (out is then partial).
int ExpandReferences(std::u16string_view text, VariableSource& source, std::u16string& out);

// In place on a zero-terminated buffer; the result is cut to fit
// kExpansionCapacity. On failure the buffer is left as it was.
int ExpandInPlace(char16_t* text, VariableSource& source);

}  // namespace velmora::vatix
