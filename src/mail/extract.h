// AK data cut out of mail files, and the selection of the AKs to save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "run/run_context.h"

namespace tavro {

// Bit k of word w stands for AK number 16w + k + 1 (1 to 64).
using SelectionMasks = std::array<uint16_t, 4>;

// What a scan of a mail file came to.
enum class ExtractResult : int8_t {
    ended = 0,       // the scan went through the mail
    pilotdealt = 3,  // the pilot filter's AK was dealt with
    // The mail file cannot be read, or the pilot filter found no AK.
    unreadable = -1,
    // The work file, the list file or the pilot filter's file could not be
    // written, and the scan stopped (the console and standard error have
    // said so: the mail is not to blame).
    writefailed = -2,
};

// Cuts the AKs out of `mailfile`. With all masks 0 (the listing pass) each
// complete AK gets a line in the list file; otherwise the AKs whose numbers
// are set in `masks` are checked and, without a finding, saved; the
// automatic download takes every AK, also those past the 64 that the masks
// can hold. With `returncheck` 1 an AK after a header marked as returned is
// not taken. The mail's failure when the mail file cannot be read
// (mailtext). An AK of the selection pass that cannot be saved does not stop
// the scan; standard error says why.
platform::Expected<ExtractResult> extract_mail(RunContext& ctx, const std::string& mailfile,
                                               const SelectionMasks& masks, int returncheck);

// The folders the extraction saves AKs in, by the settings: the download
// directory, and the folder of the pilot filter's file when one is named.
std::vector<std::string> savefolders(const Settings& set);

// Shows the AKs of the list file (each sent AK once), asks which to save and
// fills `masks` from the answer; false when nothing was offered (no list
// file, or one without a line) or the work file cannot be made.
bool select_aks(RunContext& ctx, SelectionMasks& masks);

}  // namespace tavro
