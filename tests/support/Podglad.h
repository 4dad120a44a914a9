#pragma once
// The print preview a command opens, looked at and closed as the user would.
#include "printing/PreviewFrm.h"
#include "tests/support/OknaModalne.h"

#include <QDialog>
#include <functional>

namespace testy {

// Runs `polecenie`, which is to open the preview; returns the preview's page
// count (-1 when no preview came up) after closing it.
inline int StronyPodgladu(const std::function<void()> &polecenie)
{
    int strony = -1;
    przyOknie("TfrmPreview", [&strony](QWidget *w) {
        strony = static_cast<TfrmPreview *>(w)->FStrony->LiczbaStron();
        static_cast<QDialog *>(w)->reject();
    });
    polecenie();
    return strony;
}

} // namespace testy
