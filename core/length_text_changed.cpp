#include "core/length_text_changed.h"

#include "core/length_text.h"
#include "core/settings_record.h"

namespace drelk {

int LengthTextChanged(const std::string& shown, std::string& edited) {
  // The text is brought to what the length boxes read: blanks around it do
  // not count, and a unit in any letter case is a unit ("3MM" stays 3 mm).
  edited = TrimLengthBlanks(edited);
  if (!EndsInLengthUnit(edited)) edited += gSettings.unit;
  return shown != edited ? 1 : 0;
}

}  // namespace drelk
