#!/usr/bin/env bash
# Checks the installation and the Debian package of a built tree: builds the package with
# cpack, installs with `cmake --install --strip`, then checks both: the desktop entry, the
# AppStream metainfo, the manual page, lintian, the stripped binary, the icons at each
# size, the copyright file and the changelog. Prints one line per failure and exits 1 if
# there is any.
#   bash scripts/check_package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "check_package: $*" >&2
    status=1
}

if ! (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack failed"
    exit 1
fi
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$work/cpack.log")
[ -f "$deb" ] || { fail "cpack names no package"; exit 1; }
dpkg-deb -x "$deb" "$work/deb"
cmake --install "$build" --prefix "$work/install/usr" --strip >/dev/null

# Every file, where it belongs: the package and the stripped install hold the same.
icon_sizes=(16 24 32 48 64 128 256)
metainfo=usr/share/metainfo/org.example.nimbrel.metainfo.xml
expected=(usr/bin/nimbrel usr/share/applications/nimbrel.desktop "$metainfo"
          usr/share/doc/nimbrel/copyright usr/share/doc/nimbrel/changelog.Debian.gz
          usr/share/icons/hicolor/scalable/apps/nimbrel.svg)
for s in "${icon_sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/nimbrel.png"); done
expected+=(usr/share/man/man1/nimbrel.1.gz)
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
for tree in deb install; do
    (cd "$work/$tree" && find . -type f | sed 's|^\./||' | sort) >"$work/$tree.files"
    diff -u "$work/expected" "$work/$tree.files" >&2 || fail "the $tree tree does not hold the expected files"
done

for tree in deb install; do
    root=$work/$tree
    # Stripped: no symbol table, no debugging sections.
    info=$(file -b "$root/usr/bin/nimbrel")
    case $info in
        *"not stripped"* | *"with debug_info"*) fail "$tree: usr/bin/nimbrel is not stripped: $info" ;;
        *ELF*stripped*) ;;
        *) fail "$tree: usr/bin/nimbrel is not a stripped ELF program: $info" ;;
    esac

    for s in "${icon_sizes[@]}"; do
        png=$root/usr/share/icons/hicolor/${s}x${s}/apps/nimbrel.png
        case $(file -b "$png" 2>&1) in
            "PNG image data, $s x $s,"*) ;;
            *) fail "$tree: $png is not a $s x $s PNG image: $(file -b "$png" 2>&1)" ;;
        esac
    done
done

root=$work/deb
out=$(desktop-file-validate "$root/usr/share/applications/nimbrel.desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$out" ] || fail "desktop-file-validate: $out"

# The desktop entry names the program as its help box does, and says what it is.
for pair in "Name=Nimbrel" "GenericName=Physics Simulation"; do
    grep -qxF "$pair" "$root/usr/share/applications/nimbrel.desktop" || fail "the desktop entry has no $pair"
done

# The AppStream metainfo: valid without the network (any warning fails), and it launches
# the installed desktop entry.
out=$(appstreamcli validate --strict --no-net "$root/$metainfo" 2>&1) || fail "appstreamcli validate: $out"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$root/$metainfo")
[ -n "$launchable" ] && [ -f "$root/usr/share/applications/$launchable" ] ||
    fail "the metainfo launches \"$launchable\", which is not an installed desktop entry"

# The package's description says nothing of the trackbar doing anything.
if dpkg-deb -f "$deb" Description | grep -qiE 'trackbar (sets|controls|changes|adjusts)'; then
    fail "the package's description says the trackbar does something: nothing reads it"
fi

# The manual page renders without a warning, has its sections, says of each option that
# needs --headless that it does, and gives the same xvfb-run line as the program's hint.
hint=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$root/usr/bin:$PATH" nimbrel 2>&1 >/dev/null) || true
out=$(MANWIDTH=200 man --warnings -l "$root/usr/share/man/man1/nimbrel.1.gz" 2>"$work/man.warnings" >"$work/man.txt") ||
    fail "man cannot render the manual page"
[ -s "$work/man.warnings" ] && fail "man warns about the manual page: $(head -3 "$work/man.warnings")"
python3 - "$work/man.txt" "$hint" <<'PY' || status=1
import re, sys

text = open(sys.argv[1], encoding="utf-8").read()
hint = sys.argv[2]
ok = True

def fail(message):
    global ok
    print("check_package: manual page:", message, file=sys.stderr)
    ok = False

sections = {}
name = None
for line in text.splitlines():
    if line and not line[0].isspace():
        name = line.strip()
        sections[name] = []
    elif name:
        sections[name].append(line)
for wanted in ("KEYBOARD", "EXIT STATUS", "FILES", "ENVIRONMENT", "SEE ALSO", "BUGS"):
    if wanted not in sections:
        fail(f"no {wanted} section")
keyboard = " ".join(sections.get("KEYBOARD", []))
for key in ("Tab", "Space", "Enter", "Escape", "F1", "Page Up", "Home", "Left"):
    if key not in keyboard:
        fail(f"KEYBOARD says nothing of {key}")
if "QT_QPA_PLATFORM" not in " ".join(sections.get("ENVIRONMENT", [])):
    fail("ENVIRONMENT says nothing of QT_QPA_PLATFORM")
bugs = re.sub(r"\s+", " ", " ".join(sections.get("BUGS", [])))
if not all(words in bugs for words in ("trackbar", "edit box", "read by nothing")):
    fail("BUGS does not say that the trackbar and the edit box are read by nothing")

# Each option's paragraph: its tag line (the option alone, with its value's name), then
# the indented lines under it; a paragraph of running text ends it.
options, current = {}, None
for line in sections.get("OPTIONS", []):
    m = re.match(r"^ {7}((?:-[A-Za-z], )?--[a-z]+)(?: [A-Z]+)?$", line)
    if m:
        current = m.group(1).split(", ")[-1]
        options.setdefault(current, [])
    elif line.startswith(" " * 14) and current:
        options[current].append(line.strip())
    elif line.strip():
        current = None
for option in ("--seconds", "--ticks", "--png", "--frames", "--trace", "--gif"):
    body = " ".join(options.get(option, []))
    if not body:
        fail(f"no paragraph for {option}")
    elif "Needs --headless" not in re.sub(r"\s+", " ", body):
        fail(f"{option} does not say it needs --headless")

m = re.search(r"xvfb-run -a \S+", hint)
if not m:
    fail(f"the program's hint without a display names no xvfb-run -a line: {hint!r}")
elif m.group(0).rstrip(".") not in re.sub(r"\s+", " ", text):
    fail(f"the manual does not give the program's own hint, {m.group(0)!r}")
sys.exit(0 if ok else 1)
PY

python3 - "$root/usr/share/icons/hicolor/scalable/apps/nimbrel.svg" "$root/usr/share/doc/nimbrel/copyright" <<'PY' || status=1
import sys, xml.etree.ElementTree as ET

def fail(message):
    print("check_package:", message, file=sys.stderr)
    global ok
    ok = False

ok = True
svg, copyright = sys.argv[1:3]
try:
    root = ET.parse(svg).getroot()
    if root.tag != "{http://www.w3.org/2000/svg}svg" or not root.get("viewBox"):
        fail(f"{svg}: not an SVG image with a view box")
except ET.ParseError as e:
    fail(f"{svg}: {e}")

# The machine-readable copyright format: paragraphs of fields, continuation lines start
# with a space; a header with Format, Files paragraphs with Copyright and License, and
# the text of every licence named without its text.
paragraphs, current, field = [], {}, None
for number, line in enumerate(open(copyright, encoding="utf-8").read().split("\n"), 1):
    if not line.strip():
        if current:
            paragraphs.append(current)
        current, field = {}, None
    elif line[0] in " \t":
        if field is None:
            fail(f"{copyright}:{number}: continuation line outside a field")
        else:
            current[field] += "\n" + line[1:]
    elif ":" in line:
        field, value = line.split(":", 1)
        if field in current:
            fail(f"{copyright}:{number}: {field} twice in one paragraph")
        current[field] = value.strip()
    else:
        fail(f"{copyright}:{number}: neither a field nor a continuation line")
if current:
    paragraphs.append(current)
if not paragraphs or paragraphs[0].get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    fail(f"{copyright}: the first paragraph has no Format field of the copyright format 1.0")
files = [p for p in paragraphs[1:] if "Files" in p]
if not any(p["Files"].split() == ["*"] for p in files):
    fail(f"{copyright}: no Files: * paragraph")
texts = {p["License"].split("\n")[0].strip() for p in paragraphs[1:] if "License" in p and "\n" in p["License"]}
for p in files:
    for key in ("Copyright", "License"):
        if not p.get(key, "").strip():
            fail(f"{copyright}: Files: {p['Files']} has no {key}")
    name = p.get("License", "").split("\n")[0].strip()
    if name and name not in texts:
        fail(f"{copyright}: the licence {name} has no text")
for p in paragraphs[1:]:
    if "Files" not in p and "License" not in p:
        fail(f"{copyright}: a paragraph with neither Files nor License")
sys.exit(0 if ok else 1)
PY

# The changelog: gzip -9n (no name, no time), in Debian's format, of the package's version.
changelog=$root/usr/share/doc/nimbrel/changelog.Debian.gz
header=$(od -An -tx1 -N10 "$changelog" | tr -d ' \n')
[ "${header:0:6}" = 1f8b08 ] || fail "changelog.Debian.gz is not gzip data"
[ "${header:8:8}" = 00000000 ] || fail "changelog.Debian.gz records a time (not gzip -n)"
flags=$((16#${header:6:2}))
[ $((flags & 8)) -eq 0 ] || fail "changelog.Debian.gz records a file name (not gzip -n)"
[ "${header:16:2}" = 02 ] || fail "changelog.Debian.gz is not compressed at level 9"
zcat "$changelog" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "changelog.Debian.gz does not parse"
version=$(dpkg-deb -f "$deb" Version)
[ "$logged" = "$version" ] || fail "the changelog is of version $logged, the package of $version"
case ", $(dpkg-deb -f "$deb" Depends)," in
    *", fonts-dejavu-core,"*) ;;
    *) fail "the package does not depend on fonts-dejavu-core, the font its dialog is laid out for" ;;
esac
case $(dpkg-deb -f "$deb" Maintainer) in
    *" <"*@*">") ;;
    *) fail "the package's maintainer has no e-mail address" ;;
esac

lintian "$deb" >"$work/lintian" 2>&1 || true
if grep -q '^E:' "$work/lintian"; then
    grep '^E:' "$work/lintian" >&2
    fail "lintian reports errors"
fi
grep '^W:' "$work/lintian" | sed 's/^/check_package: lintian (accepted) /' || true

# The README's pictures are in the repository.
for picture in $(grep -o '](docs/[^)]*\.\(png\|gif\))' README.md | sed 's/^](//; s/)$//'); do
    [ -s "$picture" ] || fail "README.md shows $picture, which is not in the repository"
done

[ $status -eq 0 ] && echo "check_package: $(basename "$deb") and the stripped install pass"
exit $status
