/*
 * Pairs the field types that have dialogs with their new and edit dialogs, one AttachDialogs call
 * per type. Most types use NewFieldDlg and EditFieldDlg instantiated for their form. The ticker
 * edits through EditTickerDlgEx, the two video collection kinds use lambdas, and the drag-and-drop
 * type gets only a new dialog.
 */
#include "fields/FieldEditors.h"

#include "fields/common/FieldType.h"
#include "fields/compo/CompofieldEditor.h"
#include "fields/html/HtmlEditor.h"
#include "fields/qrcode/QrEditor.h"
#include "fields/single/SinglefieldEditor.h"
#include "fields/slideshow/SlideshowEditor.h"
#include "fields/sound/AudioEditor.h"
#include "fields/text/TextfieldEditor.h"
#include "fields/ticker/TickerEditor.h"
#include "fields/vidcoll/VideoCollectionEditor.h"
#include "fields/video/VideoEditor.h"
#include "fields/youtube/YouTubeEditor.h"

void RegisterFieldEditors() {
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtTextField, NewFieldDlg<TTextfieldForm>, EditFieldDlg<TTextfieldForm>);
  // The ticker's edit goes through EditTickerDlgEx rather than the generic edit dialog; its new
  // dialog stays generic.
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtTicker, NewFieldDlg<TTickerForm>, EditTickerDlgEx);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtQrCode, NewFieldDlg<TQRcodeForm>, EditFieldDlg<TQRcodeForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtYouTube, NewFieldDlg<TYTForm>, EditFieldDlg<TYTForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtSingleDoc, NewFieldDlg<TSinglefieldForm>,
                             EditFieldDlg<TSinglefieldForm>);
  // A file dropped on the canvas starts a single media field with it.
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtDragDrop, NewFieldDlg<TSinglefieldForm>, {});
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtVideo, NewFieldDlg<TVideoForm>, EditFieldDlg<TVideoForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtSound, NewFieldDlg<TAudioForm>, EditFieldDlg<TAudioForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtHtml, NewFieldDlg<THtmlForm>, EditFieldDlg<THtmlForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtSlideShow, NewFieldDlg<TSlideshowForm>, EditFieldDlg<TSlideshowForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtSlideShowEx, NewFieldDlg<TObjectSlideshowForm>,
                             EditFieldDlg<TObjectSlideshowForm>);
  TFieldTypes::AttachDialogs(TQVMediaType::qvmtCompofield, NewFieldDlg<TCompofieldForm>, EditFieldDlg<TCompofieldForm>);
  // The two video collection types differ only in TVCollectionKind, which both lambdas capture by
  // value. The new lambda ignores its string argument.
  for (const auto& [type, kind] : {std::pair{TQVMediaType::qvmtVidColl, TVCollectionKind::vcNormal},
                                   std::pair{TQVMediaType::qvmtVidCollSe, TVCollectionKind::vcSpecial}})
    TFieldTypes::AttachDialogs(
        type, [kind](TSurface& surface, const QString&) { return NewVideoCollectionDlgEx(surface, kind); },
        [kind](int frameIdx, TSurface& surface) {
          TVideoCollectionForm form(surface, kind);
          // When StartEdit refuses the frame, no dialog opens and the result is false. Once the
          // dialog has run, the result is true whatever exec returned.
          if (!form.Field().StartEdit(frameIdx)) return false;
          form.exec();
          return true;
        });
}
