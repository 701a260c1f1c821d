#include "programwindows/processes/ProcessSearchFieldBVK.h"

ProcessSearchFieldBVK::ProcessSearchFieldBVK(QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textChanged, this, [this] { emit TextChanged(); });
}
