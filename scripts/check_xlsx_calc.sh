#!/usr/bin/env bash
# Run by hand, not by the test suite: opens every Excel workbook the program wrote with
# LibreOffice Calc (headless), converts its sheet to CSV as Calc shows it, and compares the
# cells with the program's CSV file of the same name (code page 932), line by line. Codes keep
# their leading zeros only when the workbook holds them as texts, so they are counted apart.
#
#   scripts/check_xlsx_calc.sh [FOLDER]
#
# FOLDER holds pairs NAME.CSV and NAME.xlsx; without it, the developer command
# build/bench/xlsx_outputs writes every pair for a generated company into a temporary folder.
# Needs `libreoffice-calc` (not installed by scripts/dev.sh) and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v libreoffice >/dev/null || { echo "libreoffice is not installed (apt-get install libreoffice-calc)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=${1:-}
if [[ -z $folder ]]; then
    folder=$work/outputs
    "${BUILD_DIR:-build}/bench/xlsx_outputs" "$folder" >/dev/null
fi

# Calc's own profile in the work folder, so a running Calc of the user is not disturbed.
# CSV filter options: comma, double quote, UTF-8, from line 1, cells as shown.
mkdir -p "$work/calc"
shopt -s nullglob
for book in "$folder"/*.xlsx; do
    libreoffice -env:UserInstallation="file://$work/profile" --headless \
        --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false' \
        --outdir "$work/calc" "$book" >/dev/null 2>&1
done

python3 - "$folder" "$work/calc" <<'PY'
import csv, io, os, re, sys

folder, calc = sys.argv[1], sys.argv[2]
number = re.compile(r'^-?[\d,]+(\.\d+)?%?$')
formula = re.compile(r"^'+[=+\-@]")

def normal(field):
    # Thousands separators as Calc shows amounts; the apostrophe the CSV writer puts before a
    # text a spreadsheet would take for a formula; a cell's line breaks as LF.
    if number.match(field):
        field = field.replace(',', '')
    elif formula.match(field):
        field = field[1:]
    return field.replace('\r\n', '\n')

def rows(text):
    out = []
    for row in csv.reader(io.StringIO(text, newline='')):
        row = [normal(f) for f in row]
        while row and row[-1] == '':
            row.pop()
        out.append(row)
    return out

total_bad = 0
pairs = 0
for name in sorted(os.listdir(folder)):
    if not name.endswith('.xlsx'):
        continue
    base = name[:-5]
    program_csv = os.path.join(folder, base + '.CSV')
    calc_csv = os.path.join(calc, base + '.csv')
    if not os.path.exists(program_csv):
        print(f'{name}: no CSV file beside it, not compared')
        continue
    if not os.path.exists(calc_csv):
        print(f'{name}: LibreOffice did not convert it')
        total_bad += 1
        continue
    pairs += 1
    with open(program_csv, 'rb') as f:
        expected = rows(f.read().decode('cp932'))
    with open(calc_csv, encoding='utf-8') as f:
        shown = rows(f.read())
    captions = {r[0] for r in shown if len(r) == 1}
    at, matched, as_captions, codes, missing = 0, 0, 0, 0, []
    for line in expected:
        if not line:
            continue
        for i in range(at, len(shown)):
            if shown[i] == line:
                at = i + 1
                matched += 1
                codes += sum(1 for f in line if re.match(r'^0\d+$', f))
                break
        else:
            # A title line of the CSV file stands in the sheet's caption rows, one text each.
            if all(f in captions for f in line if f):
                as_captions += 1
            else:
                missing.append(line)
    extra = len([r for r in shown if r]) - matched
    print(f'{name}: {matched} CSV lines found in Calc\'s cells in order, {as_captions} as caption '
          f'rows, {len(missing)} not found; {codes} codes with leading zeros kept; '
          f'{extra} further rows in the sheet (captions, group lines, totals)')
    for line in missing[:5]:
        print('    not found: ' + ','.join(line))
    total_bad += len(missing)
print(f'{pairs} workbooks compared, {total_bad} lines differ')
sys.exit(1 if total_bad else 0)
PY
