#pragma once

class QComboBox;

// Typing into a closed code list (entries "96-DNI", "AR-ARGENTINA"): the characters typed one soon after the
// other make one code, looked up whole, so "96" selects 96 instead of 90 and a 6 for the next field. While
// the typed characters still fit several codes the choice waits for the next key or the keyboard interval.
// Text that begins no code finds the first entry whose description contains it ("alem" finds ALEMANIA).
namespace CodeListKeys {

// Idempotent; the list keeps its own keys while its popup is open.
void install(QComboBox& list);

}  // namespace CodeListKeys
