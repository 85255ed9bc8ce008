/*
 * Runs the command line. RunCli takes the options every command shares, looks the first remaining
 * word up in the command table, and calls that command with the rest. The call runs inside a
 * CliSession and, for every command but publish, inside one TListChange. Help and version text go
 * straight to stdout. A command's own output is held by CliOutput until finished() flushes it,
 * adding a JSON error object for a failure when --json is given. Each function returns the exit
 * status, and a CliPrompts installed for the run ends a command early by throwing Stop with its
 * own status.
 */
#include "cli/CliCommands.h"

#include "QvnVersion.h"

#include <QDir>
#include <QHash>
#include <QJsonObject>
#include <cstdio>
#include <functional>
#include <optional>

#include "model/ListFiles.h"

namespace {

// The general help that PrintHelp prints without a command. Its exit statuses match CliStatus: 0
// done, 1 failed, 2 usage, 3 in use.
const char* const overview = R"(quorvan-cli - Quorvan-Projekte auf der Kommandozeile

Aufruf: quorvan-cli [--projects-dir DIR] [--json] [--yes] BEFEHL ...

  projects                                  die Projekte auflisten
  project new|delete|backup NAME            Projekt anlegen, löschen, sichern
  project new NAME --template VORLAGE       Projekt aus einer Vorlage anlegen
  project rename|duplicate NAME NEUERNAME   Projekt umbenennen, duplizieren
  project restore NAME ARCHIV               Projekt aus einer Sicherung holen
  project import ORDNER                     Projektordner importieren
  screen PROJEKT [Optionen]                 Bildformat zeigen oder ändern
  frames PROJEKT                            Rahmen mit Typ, Lage und Liste
  frame rename|delete PROJEKT RAHMEN        Rahmen umbenennen, löschen
  frame front|back PROJEKT RAHMEN           Rahmen nach vorn, nach hinten
  frame place PROJEKT RAHMEN --at X,Y       Rahmen pixelgenau platzieren
  frame schedule PROJEKT RAHMEN [Optionen]  Zeitplan setzen oder entfernen
  text new PROJEKT --text T [Optionen]      neues Textfeld
  text set PROJEKT RAHMEN [Optionen]        Textfeld ändern
  field new PROJEKT TYP [Optionen]          neues Feld eines anderen Typs
  object export PROJEKT RAHMEN DATEI        Anzeige-Objekt exportieren
  object import PROJEKT DATEI               Anzeige-Objekt importieren
  object import PROJEKT --template NAME     eine Vorlage einsetzen
  templates                                 die Vorlagen auflisten
  check PROJEKT                             Listen und Dateien prüfen
  publish PROJEKT ZIEL... [--smart|--all]   Projekt veröffentlichen

Die Optionen eines Befehls zeigt "quorvan-cli BEFEHL --help".

Optionen:
  --projects-dir DIR   Projektverzeichnis (sonst das der Benutzerkonfiguration)
  --json               Ausgabe als JSON für Skripte
                       (Fehler als {"error": ..., "status": ...})
  --yes                Rückfragen (Überschreiben, Löschen) mit Ja beantworten
  --quiet              nur Fehler melden, bei publish auch keine Adressen
                       (für cron: still, wenn alles gelingt)
  --verbose            auch das Protokoll jeder Übertragung ausgeben
  --help               diese Hilfe; "quorvan-cli BEFEHL --help" für einen Befehl
  --version            Version des Programms

Optionen stehen an beliebiger Stelle, als "--name WERT" oder "--name=WERT".

Exit-Status: 0 erledigt, 1 fehlgeschlagen (bei check: etwas ist defekt),
2 falscher Aufruf oder unbeantwortete Rückfrage, 3 das Projekt ist gerade in
einem anderen Programm geöffnet (später noch einmal versuchen).
Meldungen des Programms erscheinen auf stderr, Ergebnisse auf stdout.
)";

// Help for each command, keyed by the same eleven names as the command table and built once on
// first use. The field entry is completed when printed by FieldKindHelp.
const QHash<QString, const char*>& commandHelp() {
  static const QHash<QString, const char*> help{
      {QStringLiteral("projects"), "quorvan-cli projects\n  Listet die Projekte des Projektverzeichnisses, eines pro Zeile.\n"},
      {QStringLiteral("project"),
       "quorvan-cli project new NAME [--template VORLAGE]\n"
       "      legt ein Projekt an, leer oder nach einer Projektvorlage\n"
       "quorvan-cli project delete NAME       löscht ein Projekt (fragt: --yes)\n"
       "quorvan-cli project backup NAME       sichert es als ZIP im Ordner \"Backup\"\n"
       "quorvan-cli project rename NAME NEU   benennt ein Projekt um\n"
       "quorvan-cli project duplicate NAME NEU\n"
       "      dupliziert ein Projekt\n"
       "quorvan-cli project restore NAME ARCHIV\n"
       "      stellt ein Projekt aus seinem Archiv wieder her\n"
       "      (ein vorhandenes überschreiben: --yes)\n"
       "quorvan-cli project import ORDNER     importiert einen Projektordner\n"},
      {QStringLiteral("screen"),
       "quorvan-cli screen PROJEKT [--size BxH] [--rotation 0|90|180|270]\n"
       "                   [--wall SPALTENxZEILEN]\n"
       "  Ohne Optionen: zeigt das Bildformat. --size ist die Größe eines Monitors\n"
       "  in seiner normalen Lage; --rotation dreht ihn; --wall teilt das Bild auf\n"
       "  mehrere Monitore auf.\n"},
      {QStringLiteral("frames"), "quorvan-cli frames PROJEKT\n  Listet die Rahmen: Name, Typ, X,Y, BreitexHöhe in Pixeln, Wiedergabeliste.\n"},
      {QStringLiteral("frame"),
       "quorvan-cli frame rename PROJEKT RAHMEN NEUERNAME\n"
       "quorvan-cli frame delete PROJEKT RAHMEN      (fragt: --yes)\n"
       "quorvan-cli frame front|back PROJEKT RAHMEN  vor / hinter alle anderen Rahmen\n"
       "quorvan-cli frame place PROJEKT RAHMEN --at X,Y [--size BxH]\n"
       "      pixelgenau platzieren\n"
       "quorvan-cli frame schedule PROJEKT RAHMEN [--days Mo-Fr]\n"
       "      [--from 07:00 --to 11:00]... [--dates 2026-12-01..2026-12-24]\n"
       "      nur an diesen Tagen, zu diesen Zeiten zeigen\n"
       "quorvan-cli frame schedule PROJEKT RAHMEN --always\n"
       "      den Zeitplan entfernen\n"},
      {QStringLiteral("text"),
       "quorvan-cli text new PROJEKT --text T [Optionen]\n"
       "      neues Textfeld; gibt den Rahmennamen aus\n"
       "quorvan-cli text set PROJEKT RAHMEN [Optionen]\n"
       "      ein Textfeld ändern\n"
       "  --text T  --at X,Y  --size BxH  --font SCHRIFT  --font-size PX\n"
       "  --color #RRGGBB  --bgcolor #RRGGBB\n"},
      // The kinds follow, as the field types offer them.
      {QStringLiteral("field"),
       "quorvan-cli field new PROJEKT TYP [Optionen]\n"
       "      neues Feld; gibt den Rahmennamen aus\n"},
      {QStringLiteral("object"),
       "quorvan-cli object export PROJEKT RAHMEN DATEI\n"
       "      exportiert ein Anzeige-Objekt als ZIP\n"
       "quorvan-cli object import PROJEKT DATEI [--at X,Y]\n"
       "      importiert es als neuen Rahmen\n"
       "quorvan-cli object import PROJEKT --template NAME [--at X,Y]\n"
       "      setzt eine Vorlage als neuen Rahmen ein\n"},
      {QStringLiteral("templates"),
       "quorvan-cli templates\n"
       "  Listet die Vorlagen: Name, Art (object oder project) und ob sie\n"
       "  mitgeliefert (builtin) oder eigene (own) sind; mit --json je Vorlage\n"
       "  ein Objekt mit \"name\", \"kind\" und \"builtin\".\n"},
      {QStringLiteral("check"),
       "quorvan-cli check PROJEKT\n"
       "  Prüft, ohne etwas zu ändern: unlesbare Listen, Rahmen ohne Ereignis\n"
       "  oder Wiedergabeliste, fehlende Mediendateien, unlesbare Feldeinträge,\n"
       "  Pfade, die aus ihrem Ordner führen, Ereignisse, Wiedergabelisten und\n"
       "  Ordner ohne Rahmen, Verknüpfungen, leere Player-Dateien und Dateien,\n"
       "  die keine Liste nennt. Mit --json: je Befund ein Objekt mit \"code\"\n"
       "  und \"text\". Exit-Status 1, wenn etwas gefunden wurde.\n"},
      {QStringLiteral("publish"),
       "quorvan-cli publish PROJEKT ZIEL... [--smart|--all]\n"
       "  Veröffentlicht das Projekt auf jedes Ziel, eines nach dem anderen; ein\n"
       "  Ziel, das scheitert, hält die anderen nicht auf. Jedes Ziel darf\n"
       "  mehrfach stehen:\n"
       "  --ftp PROFIL        ein FTP-Profil der Einstellungen (liegt sein Kennwort\n"
       "                      im Schlüsselbund, gilt QVN_FTP_PASSWORD, wenn gesetzt)\n"
       "  --ftp-url ftp://BENUTZER@HOST[:PORT]/ORDNER\n"
       "                      ein FTP-Server ohne Profil; das Kennwort steht in\n"
       "                      der Umgebungsvariablen QVN_FTP_PASSWORD\n"
       "  --s3 PROFIL         ein S3-Profil der Einstellungen (liegt sein Schlüssel im\n"
       "                      Schlüsselbund, gilt AWS_SECRET_ACCESS_KEY, wenn gesetzt)\n"
       "  --s3-endpoint URL --s3-bucket NAME\n"
       "                      ein S3-kompatibler Speicher ohne Profil; die\n"
       "                      Schlüssel stehen in AWS_ACCESS_KEY_ID und\n"
       "                      AWS_SECRET_ACCESS_KEY\n"
       "  --s3-prefix P       der Ordner im Bucket (sonst die oberste Ebene)\n"
       "  --s3-region R       die Region (sonst us-east-1)\n"
       "  --s3-path-style     der Bucket steht im Pfad der Adresse statt im Hostnamen\n"
       "  --public-url URL    die Adresse, unter der Player den Ordner von --ftp-url\n"
       "                      oder den Bucket von --s3-endpoint lesen (sonst\n"
       "                      http://HOST/ORDNER bzw. ENDPUNKT/BUCKET)\n"
       "  --usb ORDNER        ein Ordner (der eingehängte USB-Stick); ein früherer\n"
       "                      Export dort wird ersetzt\n"
       "  --smart             nur neue und geänderte Dateien senden (S3: was der\n"
       "                      Bucket nicht oder anders hat)\n"
       "  --all               alle Dateien senden, alte Dateien auf dem Server\n"
       "                      vorher löschen\n"
       "  Ohne --smart und --all entscheidet die Einstellung \"Smart FTP-Upload\".\n"
       "  Ein USB-Ziel bekommt immer das ganze Projekt. Ausgabe: je Ziel die\n"
       "  Player-Adresse; mit --json je Ziel ein Objekt mit \"destination\",\n"
       "  \"address\", \"files\", \"bytes\" und \"result\", bei einem Fehler auch\n"
       "  \"error\" mit dem Grund. Auf stderr je Ziel eine Zeile mit dem Ergebnis;\n"
       "  das Protokoll der Übertragung nur mit --verbose, mit --quiet nur Fehler.\n"
       "  Exit-Status 0, wenn jedes Ziel erreicht wurde, 3, wenn das Projekt gerade\n"
       "  in einem anderen Programm geöffnet ist, sonst 1.\n"},
  };
  return help;
}

using Command = std::function<int(CliContext&, const QStringList&)>;

// The command table, built once on first call. Each entry takes the run's context and the words
// after the command name, its own options among them, and returns an exit status.
const QHash<QString, Command>& commands() {
  static const QHash<QString, Command> all{
      {QStringLiteral("projects"), ProjectsCommand}, {QStringLiteral("project"), ProjectCommand},
      {QStringLiteral("screen"), ScreenCommand},     {QStringLiteral("frames"), FramesCommand},
      {QStringLiteral("frame"), FrameCommand},       {QStringLiteral("text"), TextCommand},
      {QStringLiteral("field"), FieldCommand},
      {QStringLiteral("object"), ObjectCommand},     {QStringLiteral("check"), CheckCommand},
      {QStringLiteral("publish"), PublishCommand},   {QStringLiteral("templates"), TemplatesCommand},
  };
  return all;
}

// The end of a run: with --json a failure is told on stdout as well, as
// an object with the messages and the status; output that could not be
// written (a full disk, a closed pipe) is a failure.
int finished(int status, bool json) {
  // An error object is added only when the command failed, something went through PrintError, and
  // no JSON value was printed yet. A command that printed its own value, failures included, gets
  // no second one. Example: errors "a" and "b" with status 1 give {"error":"a\nb","status":1}.
  if (json && status != cliDone && !PrintedErrors().isEmpty() && !CliOutput::ValuePrinted())
    CliOutput(true).Value(QJsonObject{{QStringLiteral("error"), PrintedErrors().join(QLatin1Char('\n'))},
                                      {QStringLiteral("status"), status}});
  // Flushing follows the error object so that it goes out with the rest. A failed write turns even
  // a finished run into status 1.
  if (!CliOutput::Flush()) {
    PrintError(QStringLiteral("Die Ausgabe konnte nicht geschrieben werden."));
    return cliFailed;
  }
  return status;
}

}  // namespace

int PrintHelp(const QString& command) {
  // RunCli calls this without a command for the overview.
  if (command.isEmpty()) {
    std::fputs(overview, stdout);
    return cliDone;
  }
  const char* help = commandHelp().value(command, nullptr);
  // An unknown name is a usage error with status 2. Its hint points to the general help, since no
  // command is passed on.
  if (!help) return UsageError(QStringLiteral("Unbekannter Befehl: %1").arg(command));
  std::fputs(help, stdout);
  // Only field gets generated text appended: the list of field kinds.
  if (command == QStringLiteral("field")) std::fputs(FieldKindHelp().toUtf8().constData(), stdout);
  return cliDone;
}

int PrintVersion() {
  // The version macro is joined to the literals at compile time, so it must expand to a string
  // literal.
  std::fputs("quorvan-cli " QVN_FILE_VERSION "\n", stdout);
  return cliDone;
}

int RunCli(const QStringList& arguments) {
  QString projectsDir;
  bool json = false, yes = false;
  // The options every command has may stand anywhere on the line, as
  // "--name value" or "--name=value"; the first other word is the command.
  QStringList words;
  // One pass over all arguments. Shared options are taken wherever they stand. Before the first
  // word, --help, -h and any other dash word are handled here. After it, those words stay in
  // `words` for the command's own parser.
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    if (word == QStringLiteral("--json")) {
      json = true;
    } else if (word == QStringLiteral("--yes")) {
      yes = true;
    } else if (word == QStringLiteral("--quiet")) {
      Verbosity() = CliVerbosity::Quiet;
    } else if (word == QStringLiteral("--verbose")) {
      Verbosity() = CliVerbosity::Verbose;
    } else if (word == QStringLiteral("--version")) {
      // --version answers at once, wherever it stands and before any later error.
      return PrintVersion();
    } else if (word == QStringLiteral("--projects-dir")) {
      // The value is the next argument, taken even if it starts with dashes.
      if (i + 1 >= arguments.size()) return UsageError(QStringLiteral("Der Option --projects-dir fehlt ihr Wert."));
      projectsDir = arguments[++i];
    } else if (word.startsWith(QStringLiteral("--projects-dir="))) {
      // section with start 1 keeps everything after the first '=', so a value that holds '='
      // survives: "--projects-dir=a=b" gives "a=b".
      projectsDir = word.section(QLatin1Char('='), 1);
    } else if (words.isEmpty() && (word == QStringLiteral("--help") || word == QStringLiteral("-h"))) {
      return PrintHelp();
    } else if (words.isEmpty() && word.startsWith(QLatin1Char('-'))) {
      return UsageError(QStringLiteral("Unbekannte Option: %1").arg(word));
    } else {
      words.append(word);
    }
  }
  // Only shared options were given.
  if (words.isEmpty()) return UsageError(QStringLiteral("Es fehlt der Befehl."));
  // Checked on the raw arguments after the loop. Whichever of the two came last is already stored
  // in Verbosity, but the run stops here with status 2.
  if (arguments.contains(QStringLiteral("--quiet")) && arguments.contains(QStringLiteral("--verbose")))
    return UsageError(QStringLiteral("--quiet und --verbose schließen einander aus."));
  // Publishing names server folders after the projects folder's path.
  if (!projectsDir.isEmpty()) projectsDir = QDir::cleanPath(QDir(projectsDir).absolutePath());
  const QString name = words.first();
  const QStringList rest = words.mid(1);
  const auto command = commands().constFind(name);
  // An unknown command is refused before any session opens, so no project folder is touched.
  if (command == commands().constEnd()) return UsageError(QStringLiteral("Unbekannter Befehl: %1").arg(name));
  // A help word anywhere after the command shows that command's help without running it. Example:
  // "frame rename --help" prints the frame help.
  if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) return PrintHelp(name);

  CliPrompts prompts(yes);
  // Installed before the session is built, so it is in place for everything below. `yes` is passed
  // in for answering questions.
  installPrompts(&prompts);
  try {
    // Commands that only look create no project, not even in an empty folder.
    const bool onlyLooking = name == QStringLiteral("projects") || name == QStringLiteral("frames") ||
                             name == QStringLiteral("check") || name == QStringLiteral("templates");
    CliSession session(projectsDir, onlyLooking);
    // The context bundles the session, the prompts and an output object that carries the json
    // choice. The output's buffer itself is static and shared.
    CliContext cli{session, prompts, CliOutput(json)};
    // Stays failed if the command throws before it returns.
    int status = cliFailed;
    {
      // A command is one change of the project's lists, each written once
      // at its end. Publishing sends the lists from disk while it records
      // what each destination got, so they are written as they change.
      std::optional<TListChange> change;
      // For publish the optional stays empty, so no change brackets it and no End check follows.
      if (name != QStringLiteral("publish")) change.emplace();
      try {
        status = (*command)(cli, rest);
        // End is called whenever there is a change, but its failure matters only if the command
        // succeeded. Then the held output is dropped and the run fails, so nothing reports success
        // for lists that were not written. A command that already failed keeps its own status.
        if (change && !change->End() && status == cliDone) {
          CliOutput::Discard();
          status = cliFailed;
        }
      } catch (const CliPrompts::Stop& stop) {
        status = stop.status;
      } catch (const std::exception& e) {
        // Any other standard exception becomes a printed error with status 1, and finished can
        // repeat that error as JSON.
        PrintError(QString::fromLocal8Bit(e.what()));
        status = cliFailed;
      }
    }
    // The inner block has ended, so the TListChange is destroyed before this. For any status but
    // done, including one from Stop, UndoOpening is called.
    if (status != cliDone) session.UndoOpening();
    return finished(status, json);
  } catch (const CliPrompts::Stop& stop) {
    return finished(stop.status, json);
  } catch (const std::exception& e) {
    PrintError(QString::fromLocal8Bit(e.what()));
    return finished(cliFailed, json);
  }
}
