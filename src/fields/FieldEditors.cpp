#include "fields/FieldEditors.h"

#include "fields/common/FieldType.h"
#include "fields/text/TextfieldEditor.h"

void RegisterFieldEditors() {
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtTextField, NewFieldDlg<TTextfieldForm>, EditFieldDlg<TTextfieldForm>);
}
