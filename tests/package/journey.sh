#!/usr/bin/env bash
# Unpacks the Debian package into a temporary root and runs the batch journey from there as a user with an
# empty home would after installing it: the program folder stays untouched and everything written lands in
# the user's data folder. Given a build folder, it first packs that build's binaries.
# usage: journey.sh BUILD_DIR | PACKAGE.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: journey.sh BUILD_DIR | PACKAGE.deb" >&2; exit 2; }
work=$(mktemp -d)
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ -d "$1" ]; then
  # Packaging: gzip is enough here and much quicker than the release's xz.
  cpack --config "$1/CPackConfig.cmake" -B "$work/cpack" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
  deb=$(ls "$work"/cpack/ley48217g_*_amd64.deb)
else
  deb=$(realpath "$1")
fi
echo "package: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6widgets6 libsqlcipher qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
program="$root/opt/ley48217g"
for file in Ley48217G ley48217g-cli ley48217g-host SI010000.MDB Ley48217G.ini help/index.html \
  examples/comprobantes.txt Resumen.Rpt; do
  [ -e "$program/$file" ] || fail "the package lacks /opt/ley48217g/$file"
done
[ "$(stat -c %a "$program")" = 555 ] || fail "the program folder is not read-only: $(stat -c %a "$program")"
for link in ley48217g:Ley48217G ley48217g-cli:ley48217g-cli ley48217g-host:ley48217g-host; do
  [ "$(readlink "$root/usr/bin/${link%%:*}")" = "/opt/ley48217g/${link#*:}" ] || fail "/usr/bin/${link%%:*}"
done
for file in usr/share/applications/ar.gob.ley48217.ley48217g.desktop \
  usr/share/metainfo/ar.gob.ley48217.ley48217g.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/ar.gob.ley48217.ley48217g.svg \
  usr/share/icons/hicolor/16x16/apps/ar.gob.ley48217.ley48217g.png \
  usr/share/icons/hicolor/256x256/apps/ar.gob.ley48217.ley48217g.png \
  usr/share/man/man1/ley48217g-cli.1.gz usr/share/man/man1/ley48217g-host.1.gz \
  usr/share/bash-completion/completions/ley48217g-cli usr/share/doc/ley48217g/copyright; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/ar.gob.ley48217.ley48217g.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/ar.gob.ley48217.ley48217g.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
fi

# A user with an empty home, no session (no XDG variables) and no program folder override.
home="$work/home"
mkdir -p "$home"
before=$(cd "$program" && find . -printf '%p %s %T@\n' | sort)
run() {
  local tool=$1 status=0
  shift
  env -u LEY48217G_FOLDER -u XDG_DATA_HOME -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    HOME="$home" "$program/$tool" "$@" 2>"$work/stderr" || status=$?
  # A successful command says nothing on standard error.
  if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
    cat "$work/stderr" >&2
    fail "$tool $* exited $status or wrote on standard error"
  fi
}
cuit=20-12345678-6
app=S01-0000123-2023:0012/2023
run ley48217g-host add-taxpayer "$cuit" --name "ESTABLECIMIENTO DEMOSTRACION S.A." --closing-month 12 \
  --street "AV. SIEMPRE VIVA" --number 742 --locality "VILLA MARIA" --postal-code 5900 --province 3
run ley48217g-cli --cuit "$cuit" add-application --fuel 2 --promoted S --investment A --resolution 12/2023 \
  --file-number S01-0000123-2023 --sequence 0 --filing-date 15/03/2024 --sme
run ley48217g-cli --cuit "$cuit" location "$app" --street "RUTA PROVINCIAL 2" --door 1500 --province 3 \
  --postal-code 5900 --locality "VILLA MARIA" --phone 03534123456 --description "PLANTA DE BIODIESEL"
for kind_file in "7 comprobantes.txt" "71 despachos.txt" "72 servicios.txt"; do
  set -- $kind_file
  run ley48217g-cli --cuit "$cuit" import "$app" --kind "$1" "$program/examples/$2" >"$work/out"
  grep -q "^imported [0-9]* records$" "$work/out" || fail "import of kind $1: $(cat "$work/out")"
done
run ley48217g-cli --cuit "$cuit" generate "$app" --doc-type 96 --doc-number 22334455 --name "GOMEZ, MARIA LAURA" \
  --position 1 --to "$home/presentacion" >"$work/out"
filing=$(cat "$work/out")
[ -s "$filing" ] || fail "no filing file: $filing"
ls "$home"/presentacion/*.pdf >/dev/null || fail "no summary form beside the filing file"
run ley48217g-cli --cuit "$cuit" report "$app" --kind 7 --pdf "$home/listado.pdf" --xlsx "$home/listado.xlsx" \
  --csv "$home/listado.csv"
for file in listado.pdf listado.xlsx listado.csv; do
  [ -s "$home/$file" ] || fail "the voucher listing was not written as $file"
done
head -c 5 "$home/listado.pdf" | grep -q '^%PDF-' || fail "listado.pdf is not a PDF file"
# The application was generated, so the review finds nothing.
run ley48217g-cli --cuit "$cuit" review "$app" >"$work/out"

mkdir "$home/copias"
run ley48217g-cli backup --to "$home/copias" >"$work/out"
backup=$(cat "$work/out")
[ -s "$backup" ] || fail "no backup: $backup"
run ley48217g-cli restore "$backup" >"$work/out"
grep -q "S0100001232023" "$work/out" || fail "the backup does not list the application: $(cat "$work/out")"
run ley48217g-cli restore "$backup" --yes >"$work/out"
run ley48217g-cli --cuit "$cuit" applications >"$work/out"
grep -q "^S0100001232023" "$work/out" || fail "the application is not there after the restore: $(cat "$work/out")"

data="$home/.local/share/ley48217g"
for file in Ley48217G.MDB orva.mdb; do
  [ -s "$data/$file" ] || fail "$file is not in the user's data folder"
done
[ "$(stat -c %a "$data")" = 700 ] || fail "the data folder is not private: $(stat -c %a "$data")"
after=$(cd "$program" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program folder changed: $(diff <(echo "$before") <(echo "$after"))"
echo "journey done; written in $data: $(ls "$data" | tr '\n' ' ')"
