#include "fields/FieldEditors.h"

#include "editor/MediaObjects.h"
#include "fields/text/TextfieldEditor.h"

void RegisterFieldEditors() {
  TQVMedia::RegisterEditor(TQVMediaType::qvmtTextField, {NewTextfieldDlgEx, EditTextfieldDlgEx});
}
