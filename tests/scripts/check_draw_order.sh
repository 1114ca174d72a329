#!/usr/bin/env bash
# scripts/check-draw-order on a fixture file: draws among one call's
# arguments or one operator's operands are named; draws in turn (statements,
# declarators, a braced list, a condition and its statement, the branches
# of ?:) pass.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../temp_folder.sh"
check=$1
work=$(zv_temp_dir)
zv_remove_on_exit "$work"
mkdir -p "$work/ok" "$work/bad"
cat >"$work/ok/Turn.cpp" <<'CPP'
namespace {
float Roll() { return gRandom.RangeFloat(0.0f, 1.0f); }
}
void Turn()
{
    const float a = gRandom.Unit(), b = gRandom.Unit();
    const float c = static_cast<float>(gRandom.RangeUInt(0, 9)), d = Roll();
    const D3DXVECTOR3 v{gRandom.Signed(), gRandom.Signed(), 0.0f};
    if (gRandom.Unit() > 0.5f)
        Go(gRandom.Unit());
    const int k = Roll() > 0.5f ? Pick(Roll()) : Pick(Roll());
    const bool e = Roll() > 0.1f && Roll() > 0.2f;
    // f(gRandom.Unit(), gRandom.Unit()) in a comment
    Log("gRandom.Unit(), gRandom.Unit()");
    Unit(Position(0) - joint), Unit(Position(1));
}
CPP
cat >"$work/bad/Aim.cpp" <<'CPP'
namespace {
float Roll() { return random.RangeFloat(-1.0f, 1.0f); }
}
void Aim()
{
    const D3DXVECTOR4 v(gRandom.RangeFloat(-1.0f, 1.0f), 0.0f,
                        gRandom.RangeFloat(-1.0f, 1.0f), 0.0f);
    Fire(Roll() * 2.0f, Roll());
    const float s = rng.Signed() - rng.Signed();
}
CPP
"$check" "$work/ok"
if out=$("$check" "$work/bad" 2>&1); then
  echo "check-draw-order passed a file with draws in open order" >&2
  exit 1
fi
for line in 6 8 9; do
  grep -q "Aim.cpp:$line: two random draws" <<<"$out" || { echo "line $line not named: $out" >&2; exit 1; }
done
[ "$(grep -c 'two random draws' <<<"$out")" -eq 3 ] || { echo "expected three places: $out" >&2; exit 1; }
