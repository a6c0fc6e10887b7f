# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the year benchmarks: builds a year of one instrument in "$work/year" from the real
# B-files of the shared corpus (the instrument directory with the most B-files, its files taken in
# turn under the day names 001..365; the corpus holds no whole year of one instrument). Sets
# source_dir, sources, year_bytes. Needs bfiles (the corpus B-file directory) and work.
source_dir=$(find "$bfiles" -type f -iname 'b?????.???' -printf '%h\n' | sort | uniq -c | sort -k1,1nr -k2 |
  awk 'NR == 1 { print $2 }')
mapfile -t sources < <(find "$source_dir" -maxdepth 1 -type f -iname 'b?????.???' | sort)
extension=${sources[0]##*.}
mkdir -p "$work/year"
for day in $(seq 1 365); do
  cp "${sources[$(((day - 1) % ${#sources[@]}))]}" "$work/year/$(printf 'B%03d19' "$day").$extension"
done
year_bytes=$(du -sb "$work/year" | cut -f1)

# Median of column $2 (1: wall, 2: user, 3: system, 4: memory; "cpu": user + system) of file $1.
median() {
  awk -v column="$2" '{ print (column == "cpu" ? $2 + $3 : $column) }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# One timed run: "wall user system maxrss_kib" on standard output.
timed() { /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null && cat "$work/time"; }
