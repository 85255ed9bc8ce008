#include "fields/FieldEditors.h"

#include "fields/common/FieldType.h"
#include "fields/qrcode/QrEditor.h"
#include "fields/text/TextfieldEditor.h"
#include "fields/ticker/TickerEditor.h"
#include "fields/youtube/YouTubeEditor.h"

void RegisterFieldEditors() {
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtTextField, NewFieldDlg<TTextfieldForm>, EditFieldDlg<TTextfieldForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtTicker, NewFieldDlg<TTickerForm>, EditTickerDlgEx);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtQrCode, NewFieldDlg<TQRcodeForm>, EditFieldDlg<TQRcodeForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtYouTube, NewFieldDlg<TYTForm>, EditFieldDlg<TYTForm>);
}
