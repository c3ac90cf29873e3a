#!/usr/bin/env bash
# Usage: shuffled.sh BINARY
# A GoogleTest binary whole, but its Real tests (they need the display
# alone), in a random order it names on failure: state that one test
# leaves to the next shows up. GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX,
# when set, give it a part of its tests.
seed=$((RANDOM % 99999 + 1))
"$1" --gtest_filter='-*Real*' --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 && exit 0
code=$?
echo "== ${1##*/} failed with --gtest_shuffle --gtest_random_seed=$seed (shard ${GTEST_SHARD_INDEX:-0} of ${GTEST_TOTAL_SHARDS:-1})"
exit "$code"
