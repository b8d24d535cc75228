#!/bin/sh
# --print 100000 against other generators of filler text (the npm packages
# @faker-js/faker, lorem-ipsum and buzzphrase, each making as many sentences
# as fast as it can) and against `cat` of the program's own output, in the
# same hyperfine run. The npm packages go into a scratch folder outside the
# repository, installed on the first run.
#   bench/print-peers.sh [path/to/word-jargonix] [sentences] [lists file]
# Without a lists file the program writes and uses its default lists; the
# largest lists are made by `expressions_file_tool largest FILE` (bench/).
set -eu
program=$(realpath "${1:-build/word-jargonix}")
count=${2:-100000}
lists=${3:-}
peers=${JARGONIX_PEERS_DIR:-/tmp/jargonix-peers}

command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 1; }
command -v node >/dev/null || { echo "node and npm are needed" >&2; exit 1; }
if [ ! -d "$peers/node_modules/buzzphrase" ]; then
  mkdir -p "$peers"
  (cd "$peers" && npm init -y >/dev/null && npm install --no-audit --no-fund @faker-js/faker lorem-ipsum buzzphrase)
fi

# Each peer builds its text whole and writes it once: its best case.
cat >"$peers/faker.js" <<'JS'
const { faker } = require("@faker-js/faker");
const n = Number(process.argv[2]), out = new Array(n);
for (let i = 0; i < n; ++i) out[i] = faker.lorem.sentence();
process.stdout.write(out.join(" ") + "\n");
JS
cat >"$peers/lorem.js" <<'JS'
const { LoremIpsum } = require("lorem-ipsum");
const lorem = new LoremIpsum(), n = Number(process.argv[2]), out = new Array(n);
for (let i = 0; i < n; ++i) out[i] = lorem.generateSentences(1);
process.stdout.write(out.join(" ") + "\n");
JS
cat >"$peers/buzz.js" <<'JS'
const buzzphrase = require("buzzphrase");
const n = Number(process.argv[2]), out = new Array(n);
for (let i = 0; i < n; ++i) out[i] = buzzphrase.get();
process.stdout.write(out.join(" ") + "\n");
JS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$lists" ]; then cp "$lists" "$work/pipeau.ini"; fi
"$program" --print "$count" --expressions "$work/pipeau.ini" >"$work/output.txt"
echo "word-jargonix --print $count: $(wc -c <"$work/output.txt") bytes"

cd "$peers"
hyperfine -N --warmup 2 --runs 15 \
  -n word-jargonix "$program --print $count --expressions $work/pipeau.ini" \
  -n cat "cat $work/output.txt" \
  -n faker-js "node faker.js $count" \
  -n lorem-ipsum "node lorem.js $count" \
  -n buzzphrase "node buzz.js $count"
