#!/bin/sh
# Writes the help2man include of quorvan-cli's manual page: its name, every
# command's own help (the commands as the overview lists them) and the
# environment. The texts are the program's, so the page follows them.
set -eu
cli=$1
names=$2
out=$3
roff() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }
# Each help is taken whole before it is written, so a command that fails
# fails the build instead of leaving its section empty.
overview=$("$cli" --help </dev/null)
commands=$(printf '%s\n' "$overview" | sed -n '/^Aufruf:/,/^Optionen:/s/^  \([a-z][a-z]*\) .*/\1/p' | awk '!seen[$0]++')
[ -n "$commands" ] || { echo "cli-manual.sh: no commands in the overview" >&2; exit 1; }
{
  cat "$names"
  echo '[BEFEHLE]'
  for command in $commands; do
    help=$("$cli" "$command" --help </dev/null)
    echo ".SS $command"
    echo '.nf'
    printf '%s\n' "$help" | roff
    echo '.fi'
  done
  cat <<'ENV'
[UMGEBUNG]
.TP
.B QVN_FTP_PASSWORD
Das Kennwort des FTP-Servers von \-\-ftp\-url; es gehört nicht in die Adresse.
.TP
.B AWS_ACCESS_KEY_ID
.TQ
.B AWS_SECRET_ACCESS_KEY
Die Schlüssel des S3-Speichers von \-\-s3\-endpoint.
.TP
.B XDG_CONFIG_HOME
Der Ordner der Benutzerkonfiguration (sonst ~/.config): dort liegt Quorvan/qvnconfig.json mit den
Profilen, dem Projektverzeichnis und den übrigen Einstellungen.
ENV
} >"$out.tmp"
mv "$out.tmp" "$out"
