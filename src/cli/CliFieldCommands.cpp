#include "cli/CliCommands.h"

#include "common/AppContext.h"
#include "editor/CanvasActions.h"
#include "fields/html/HtmlLogic.h"
#include "fields/qrcode/QrLogic.h"
#include "fields/single/SinglefieldLogic.h"
#include "fields/sound/AudioLogic.h"
#include "fields/ticker/FeedText.h"
#include "fields/ticker/TickerLogic.h"
#include "fields/video/VideoLogic.h"
#include "fields/youtube/YouTubeLogic.h"
#include "model/Surface.h"
#include "model/FrameListManager.h"

#include <QFileInfo>

namespace {

const QString command = QStringLiteral("field");

const QStringList fieldOptions{QStringLiteral("--text"), QStringLiteral("--feed"),   QStringLiteral("--link"),
                               QStringLiteral("--file"), QStringLiteral("--volume"), QStringLiteral("--at"),
                               QStringLiteral("--size")};

QString option(const CliArguments& args, const char* name) { return args.options.value(QString::fromLatin1(name)); }

// Fills a field logic from the options as its dialog would; false, after a
// message, when something needed is missing or cannot be used.
using Setup = std::function<bool(const CliArguments&)>;

std::optional<int> volumeOption(const CliArguments& args) {
  if (!args.Has(QStringLiteral("--volume"))) return 60;
  const auto volume = ParseNumber(option(args, "--volume"));
  if (!volume || *volume < 0 || *volume > 100) {
    UsageError(QStringLiteral("--volume erwartet 0 bis 100."), command);
    return std::nullopt;
  }
  return volume;
}

bool needs(const CliArguments& args, const char* name, const QString& what) {
  if (args.Has(QString::fromLatin1(name))) return true;
  UsageError(QStringLiteral("%1 braucht %2.").arg(what, QString::fromLatin1(name)), command);
  return false;
}

// A media file the field copies in: it must be there.
bool existingFile(const CliArguments& args, QString& file) {
  if (!needs(args, "--file", QStringLiteral("Eine Mediendatei"))) return false;
  file = QFileInfo(option(args, "--file")).absoluteFilePath();
  if (QFileInfo(file).isFile()) return true;
  PrintError(QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(option(args, "--file")));
  return false;
}

template <class Logic>
int makeField(CliContext& cli, const CliArguments& args, const std::optional<QPoint>& at, const std::optional<QSize>& size,
              const std::function<bool(Logic&)>& setup, bool placedLikeDesktop = true) {
  if (!cli.session.Open(args.words[0])) return cliFailed;
  Logic field(cli.session.Screen());
  field.StartNew();
  field.LoadField(false);
  if (size) field.Size = *size;
  if (!setup(field)) return cliFailed;
  field.ApplyChoices();
  if (!field.Save(true)) return cliFailed;
  const QRect now = appContext().FrameListMan->GetFrameRectPixEx(field.FrameIdx);
  const std::optional<QPoint> place = at ? at : (placedLikeDesktop ? std::optional<QPoint>(NewFramePlace()) : std::nullopt);
  if (place && !PlaceFrameExactly(cli.session.Screen(), field.FrameIdx, QRect(*place, now.size()))) return cliFailed;
  PrintFrame(cli, field.FrameIdx);
  return cliDone;
}

int tickerNew(CliContext& cli, const CliArguments& args, const std::optional<QPoint>& at, const std::optional<QSize>& size) {
  const bool feed = args.Has(QStringLiteral("--feed"));
  if (feed == args.Has(QStringLiteral("--text")))
    return UsageError(QStringLiteral("Ein Ticker braucht --text oder --feed."), command);
  const QString address = option(args, "--feed");
  if (feed && !IsWebAddress(address))
    return UsageError(QStringLiteral("--feed erwartet eine Adresse mit http:// oder https://."), command);
  return makeField<TTickerLogic>(cli, args, at, size, [&](TTickerLogic& ticker) {
    ticker.TickerType = feed ? ttRss : ttNormal;
    ticker.ChangeTickerType();
    ticker.EditText = option(args, "--text");
    ticker.Record.FRSSurl = address;
    return true;
  }, false);
}

int qrNew(CliContext& cli, const CliArguments& args, const std::optional<QPoint>& at, const std::optional<QSize>& size) {
  if (!needs(args, "--text", QStringLiteral("Ein QR-Code"))) return cliUsage;
  return makeField<TQrLogic>(cli, args, at, size, [&](TQrLogic& code) {
    code.Text = option(args, "--text");
    QString error;
    if (code.Generate(&error)) return true;
    PrintError(error);
    return false;
  });
}

int youtubeNew(CliContext& cli, const CliArguments& args, const std::optional<QPoint>& at, const std::optional<QSize>& size) {
  if (!needs(args, "--link", QStringLiteral("Ein YouTube-Video"))) return cliUsage;
  const std::optional<int> volume = volumeOption(args);
  if (!volume) return cliUsage;
  const TYtLink link = ParseYouTubeLink(option(args, "--link"), false);
  if (!link.Accepted) {
    PrintError(QStringLiteral("\"%1\" ist keine YouTube-Adresse mit gültiger Video-ID.").arg(option(args, "--link")));
    return cliFailed;
  }
  return makeField<TYouTubeLogic>(cli, args, at, size, [&](TYouTubeLogic& clip) {
    clip.TakeLink(link);
    clip.Volume = *volume;
    return true;
  });
}

int htmlNew(CliContext& cli, const CliArguments& args, const std::optional<QPoint>& at, const std::optional<QSize>& size) {
  if (!needs(args, "--link", QStringLiteral("Eine HTML-Seite"))) return cliUsage;
  return makeField<THtmlLogic>(cli, args, at, size, [&](THtmlLogic& html) {
    html.CurrentLink = option(args, "--link");
    if (html.HasLink()) return true;
    PrintError(QStringLiteral("Bitte geben Sie eine gültige Internet-Adresse an."));
    return false;
  });
}

int mediaNew(CliContext& cli, const CliArguments& args, const std::optional<QPoint>& at, const std::optional<QSize>& size,
             const QString& kind) {
  QString file;
  if (!existingFile(args, file)) return args.Has(QStringLiteral("--file")) ? cliFailed : cliUsage;
  const std::optional<int> volume = volumeOption(args);
  if (!volume) return cliUsage;
  if (kind == QStringLiteral("video"))
    return makeField<TVideoLogic>(cli, args, at, size, [&](TVideoLogic& video) {
      video.CurrentFile = file;
      if (!size) video.Size = video.NaturalSize();
      video.Volume = *volume;
      return true;
    });
  if (kind == QStringLiteral("sound"))
    return makeField<TAudioLogic>(cli, args, std::nullopt, std::nullopt, [&](TAudioLogic& sound) {
      if (BackgroundSoundFrame(cli.session.Screen()) >= 1) {
        PrintError(QStringLiteral("Ihr Projekt enthält bereits einen Hintergrundsound."));
        return false;
      }
      sound.CurrentFile = file;
      sound.Volume = *volume;
      return true;
    }, false);
  return makeField<TSinglefieldLogic>(cli, args, at, size, [&](TSinglefieldLogic& single) {
    single.CurrentFile = file;
    if (!size) single.Size = single.NaturalSize();
    return true;
  });
}

}  // namespace

int FieldCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments, fieldOptions)) return cliUsage;
  if (args.words.size() < 3 || args.words[0] != QStringLiteral("new"))
    return UsageError(QStringLiteral("Aufruf: field new PROJEKT TYP [Optionen]"), command);
  const QString kind = args.words[2];
  args.words = {args.words[1]};
  std::optional<QPoint> at;
  std::optional<QSize> size;
  // A QR code is square: its size is one edge length.
  if (kind == QStringLiteral("qr") && args.Has(QStringLiteral("--size"))) {
    const QString edge = args.options[QStringLiteral("--size")];
    const std::optional<QSize> both = ParseSize(edge);
    if (both && both->width() != both->height())
      return UsageError(QStringLiteral("Ein QR-Code ist quadratisch: --size erwartet eine Kantenlänge, zum Beispiel 300."),
                        command);
    if (!both) args.options[QStringLiteral("--size")] = edge + QLatin1Char('x') + edge;
  }
  if (!PlaceOptions(args, at, size, command)) return cliUsage;
  if (kind == QStringLiteral("ticker")) return tickerNew(cli, args, at, size);
  if (kind == QStringLiteral("qr")) return qrNew(cli, args, at, size);
  if (kind == QStringLiteral("youtube")) return youtubeNew(cli, args, at, size);
  if (kind == QStringLiteral("html")) return htmlNew(cli, args, at, size);
  if (kind == QStringLiteral("media") || kind == QStringLiteral("video") || kind == QStringLiteral("sound"))
    return mediaNew(cli, args, at, size, kind);
  return UsageError(QStringLiteral("Unbekannter Feldtyp: %1").arg(kind), command);
}
