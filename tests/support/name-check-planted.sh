#!/bin/sh
# tools/name-check on planted trees: another system's word in an identifier
# or a file name fails; the same word in a text, a comment or a Qt name
# passes.
set -eu
check=$1
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
mkdir -p "$top/src/foundation" "$top/tests" "$top/bench"
cat >"$top/src/foundation/Clean.h" <<'CODE'
#pragma once
#include <QWidget>
// Shown in the Finder on another system; here in the file manager.
inline void Style(QWidget* w) { w->setStyleSheet("Finder"); w->setWindowFlag(Qt::Sheet); }
CODE
out=$(python3 "$check" "$top") || { echo "a clean tree failed: $out"; exit 1; }

cat >"$top/src/foundation/FinderSomething.h" <<'CODE'
#pragma once
class FinderSomething {};
CODE
if out=$(python3 "$check" "$top"); then
  echo "a planted FinderSomething passed: $out"
  exit 1
fi
for want in 'src/foundation/FinderSomething.h: "FinderSomething"' 'src/foundation/FinderSomething.h:2: "FinderSomething"'; do
  case $out in
    *"$want"*) ;;
    *) echo "not reported: $want in $out"; exit 1 ;;
  esac
done
rm "$top/src/foundation/FinderSomething.h"

for name in 'bool asSheet = false;' 'int NSWindowLevel = 0;' 'void OpenAppStore();' 'int kCFKey = 0;' \
  'class GioReader {};'; do
  printf '%s\n' "$name" >"$top/tests/Planted.cpp"
  if out=$(python3 "$check" "$top"); then
    echo "planted '$name' passed: $out"
    exit 1
  fi
done
rm "$top/tests/Planted.cpp"

# Another desktop's symbol keys in a text fail; the freedesktop names, and
# the same words in a comment or as ordinary words, pass.
cat >"$top/src/foundation/Icons.cpp" <<'CODE'
// Once "gearshape" and "doc.on.doc"; now freedesktop names.
const char* kIcons[] = {"preferences-system", "edit-copy", "folder", "seconds.micro", "http://x/a.circle"};
CODE
out=$(python3 "$check" "$top") || { echo "freedesktop names failed: $out"; exit 1; }
for key in '"gearshape"' 'QStringLiteral("square.grid.2x2")' '"info.circle"' '"arrow.up.forward.app"' \
  '"macwindow.on.rectangle"' '"eye.slash"'; do
  printf 'const auto k = %s;\n' "$key" >"$top/src/foundation/Icons.cpp"
  if out=$(python3 "$check" "$top"); then
    echo "planted symbol key $key passed: $out"
    exit 1
  fi
  case $out in
    *"src/foundation/Icons.cpp:1: "*) ;;
    *) echo "not reported at its line: $key in $out"; exit 1 ;;
  esac
done
echo "name-check planted: every case as expected"
