#!/usr/bin/env bash
# Installs the Debian packages that building and running need ("run") or
# that building and testing need ("test"), skipping what is already there.
set -euo pipefail

packages=(
  cmake g++ ninja-build ccache pkg-config   # build
  qt6-base-dev                              # Qt Core, Gui, Widgets, Network (the preview's loopback server)
  qt6-svg-dev                               # renders the program's symbol into its icon sizes
  help2man                                  # the manual pages, made from --help
  qt6-translations-l10n                     # German texts of Qt's own dialogs and buttons
  qt6-multimedia-dev                        # the video and sound dialogs' preview players
  libcurl4-gnutls-dev                       # downloads, FTP upload, mail-update requests
  libqrencode-dev                           # QR code fields
  libpoppler-cpp-dev                        # PDF page size and first-page pictures
  libfontconfig-dev                         # the font files behind the fonts of text fields
  libzip-dev                                # project backups and display-object archives
  fonts-liberation2                         # metric-compatible Arial, Times New Roman, Courier New
  libmediainfo0v5                           # media measuring, loaded at run time
  fonts-dejavu-core                         # a font for the offscreen and Xvfb displays
  qtkeychain-qt6-dev                        # profiles' secrets in the desktop's keyring (Secret Service)
)
if [ "${1:-run}" = test ]; then
  packages+=(
    libgtest-dev libgmock-dev               # unit and widget tests
    libbenchmark-dev                        # bench/
    tzdata                                  # time-stamp tests run in a fixed zone
    chromium                                # the player's browser tests
    firefox-esr                               # the browser the preview opens, in the player's browser tests
    php-cli php-xml php-mbstring              # the mail-update script of the fields
    zip                                       # bench_backup compares the backup with zip -6
    zbar-tools                                # QR codes of the tests are read back with zbarimg
    ffmpeg                                    # short videos and sounds made at test time
    python3-pyftpdlib python3-openssl         # the loopback FTP server of the upload tests, with TLS
    lftp                                      # bench_ftp compares the upload with lftp mirror
    rclone                                    # bench_s3 compares the S3 upload with rclone sync
    jq                                        # bench_cli compares `frames` with jq on the frame list
    strace                                    # a command is held inside its read of a list while the list is replaced
    desktop-file-utils appstream              # the menu entry and the AppStream data are validated
    dpkg-dev file                             # cpack builds the Debian package and computes its dependencies
    lintian                                   # the package is checked as Debian checks its own
    dbus-daemon gnome-keyring libsecret-tools # a keyring of the tests' own, looked into with secret-tool
    xvfb at-spi2-core python3-pyatspi         # the program asked for its controls' names as a screen reader asks
  )
fi
command -v npm >/dev/null || packages+=(nodejs npm)   # jQuery for the player, playwright-core, puppeteer-core

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# jQuery (shipped with the player) and playwright-core (browser tests), as
# pinned in package-lock.json.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
