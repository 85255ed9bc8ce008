#pragma once

#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "fields/common/FieldLogic.h"
#include "fields/common/PropertyFile.h"
#include "model/ProjectDocument.h"

#include <QFileInfo>

#include <functional>

// The logic of the types that play one media file copied into the field
// folder under its own name (single media, video, background sound): `R`
// keeps the property file's name in FPropFile and the media file's name in
// the member `File`.
class TMediaFileLogicBase {
 public:
  // The file the user chose, or the field's own copy.
  QString CurrentFile;
  // Reports the copy of a large file; answering false cancels it.
  std::function<bool(qint64 done, qint64 total)> CopyProgress;

 protected:
  // Copies the chosen file into the field folder unless it lies there
  // already; the file of another name that the field had goes. False, the
  // user told, when the copy failed or was cancelled.
  bool CopyMediaFile(const TProjectFolders& project, const QString& folder, const QString& name, QString& oldName,
                     bool retrieve, int mailUpdate);
};

template <class R, QString R::*File>
class TMediaFileLogic : public TFieldLogicOf<R, TPropertyFile<R>>, public TMediaFileLogicBase {
 public:
  using TFieldLogicOf<R, TPropertyFile<R>>::TFieldLogicOf;
  using TFieldLogicOf<R, TPropertyFile<R>>::Record;

  // The name the chosen file has in the field folder.
  QString ChosenName() const { return LastPathPart(CurrentFile); }

 protected:
  QString PlayedFile() const override { return Record.*File; }
  QString AppendedFiles() override { return this->FolderRef() + Record.FPropFile; }
  QList<QString*> OwnFileNames() override { return {&(Record.*File), &Record.FPropFile}; }
  bool MailUpdate() override { return Record.FMailUpdate == 1; }
  void RememberOwnOldFiles() override { FOldFile = Record.*File; }

  // The record's names and the current file after loading or resetting.
  void LoadFileNames(bool standard) {
    if (!this->FRetrieve || standard) Record.FPropFile = QFileInfo(this->RecordFile()).fileName();
    if (standard) Record.*File = ChosenName();
    if (!standard) {
      const QString name = Record.*File;
      CurrentFile = name.isEmpty() ? QString() : this->FieldFile(name);
    }
  }
  // The chosen file into the record, and the medium pointed at it.
  // A medium registered for the mail-update service keeps its server
  // address while it plays the same file; another file, or leaving the
  // service, makes it a local medium again (registered anew when saved).
  void StoreFileName() {
    Record.*File = ChosenName();
    const QString local = this->FolderRef() + Record.*File;
    if (this->Medium.FMupd == 1 && Record.FMailUpdate == 1 && this->Medium.FLocal == local) return;
    this->Medium.FLocal = local;
    this->Medium.FUri = local;
    this->Medium.FMupd = 0;
  }
  bool SaveOwnFiles() override {
    return CopyMediaFile(this->Surface.Document().Folders(), this->Folder(), Record.*File, FOldFile, this->FRetrieve,
                         Record.FMailUpdate);
  }

 private:
  QString FOldFile;
};
