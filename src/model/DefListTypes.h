#pragma once

#include <array>
#include <span>

// The enumerations of the list files. On disk each value is written as its
// name; the order of the names is the order of the values.

enum class TQVListType { qvltUnknown, qvltEventList, qvltFrameList, qvltPlayList, qvltFileList, qvltExportList };

enum class TRotation { rt00, rt90, rt180, rt270 };

enum class TQVMediaStatus { qvmsNew, qvmsExported, qvmsDeleted, qvmsNonexistent, qvmsUnknown };

// The field type of a frame.
enum class TQVMediaType {
  qvmtSingleDoc,
  qvmtSlideShow,
  qvmtTicker,
  qvmtQrCode,
  qvmtHtml,
  qvmtSound,
  qvmtDragDrop,
  qvmtTextField,
  qvmtVideo,
  qvmtCompofield,
  qvmtYouTube,
  qvmtSlideShowEx,
  qvmtUnknown,
  qvmtSingleTxt,
  qvmtSinglePdf,
  qvmtSingleSwf,
  qvmtVidColl,
  qvmtSlideShowIm,
  qvmtVidCollSe,
};

inline std::span<const char* const> JsonEnumNames(TQVListType) {
  static constexpr std::array<const char*, 6> names{"qvltUnknown",  "qvltEventList", "qvltFrameList",
                                                    "qvltPlayList", "qvltFileList",  "qvltExportList"};
  return names;
}

inline std::span<const char* const> JsonEnumNames(TRotation) {
  static constexpr std::array<const char*, 4> names{"rt00", "rt90", "rt180", "rt270"};
  return names;
}

inline std::span<const char* const> JsonEnumNames(TQVMediaStatus) {
  static constexpr std::array<const char*, 5> names{"qvmsNew", "qvmsExported", "qvmsDeleted", "qvmsNonexistent",
                                                    "qvmsUnknown"};
  return names;
}

inline std::span<const char* const> JsonEnumNames(TQVMediaType) {
  static constexpr std::array<const char*, 19> names{
      "qvmtSingleDoc", "qvmtSlideShow",  "qvmtTicker",   "qvmtQrCode",      "qvmtHtml",
      "qvmtSound",     "qvmtDragDrop",   "qvmtTextField", "qvmtVideo",      "qvmtCompofield",
      "qvmtYouTube",   "qvmtSlideShowEx", "qvmtUnknown", "qvmtSingleTxt",   "qvmtSinglePdf",
      "qvmtSingleSwf", "qvmtVidColl",    "qvmtSlideShowIm", "qvmtVidCollSe"};
  return names;
}

// The short display names of the media types, in the order of the values.
inline constexpr std::array<const char*, 19> MediaTypeNames{
    "SingleDoc", "SlideShow", "Ticker",      "QrCode",    "Html",      "Sound",     "DragDrop",
    "TextField", "Video",     "Compofield",  "YouTube",   "SlideShowEx", "Unknown", "SingleTxt",
    "SinglePdf", "SingleSwf", "VidColl",     "SlideShowImage", "VidCollSe"};
