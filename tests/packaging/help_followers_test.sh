#!/usr/bin/env bash
# The bash completion and the manual page follow hygrovia-cli's own help:
# every command of `hygrovia-cli --help` and every option of each command's
# --help is offered by the completion and described in the manual page, and
# the choice options complete to their values.
#   help_followers_test.sh HYGROVIA_CLI COMPLETION_SCRIPT MANUAL_PAGE
set -euo pipefail
cli="$(realpath "$1")" completion="$(realpath "$2")" manual="$(realpath "$3")"
failures=0
fail() { echo "FALHOU: $*" >&2; failures=$((failures + 1)); }

# bash-completion's helpers when installed, the script's own fallback otherwise.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  # shellcheck disable=SC1091
  source /usr/share/bash-completion/bash_completion
fi
# shellcheck disable=SC1090
source "$completion"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/hygrovia-completion.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# What the completion offers after the words given (the last one is being typed).
offers() {
  COMP_WORDS=(hygrovia-cli "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  # The line as typed: bash breaks "--option=value" into three words.
  local i
  COMP_LINE="${COMP_WORDS[0]}"
  for ((i = 1; i < ${#COMP_WORDS[@]}; i++)); do
    if [ "${COMP_WORDS[i]}" = "=" ] || [ "${COMP_WORDS[i - 1]}" = "=" ]; then
      COMP_LINE+="${COMP_WORDS[i]}"
    else
      COMP_LINE+=" ${COMP_WORDS[i]}"
    fi
  done
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _hygrovia_cli hygrovia-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}"
}

# The commands: the lines of the "Comandos:" block of the usage.
commands="$("$cli" --help | sed -n '/^Comandos:/,/^$/p' | awk 'NR > 1 && NF {print $1}')"
[ -n "$commands" ] || fail "hygrovia-cli --help não lista comandos"
first="$(offers "")"
for word in $commands --help --version; do
  grep -qxF -- "$word" <<< "$first" || fail "a completação não oferece $word"
done

for command in $commands; do
  grep -q "^\.SS \"$command " "$manual" || fail "a página de manual não tem a seção do comando $command"
  offered="$(offers "$command" "--")"
  options="$("$cli" "$command" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)"
  for option in $options; do
    grep -qxF -- "$option" <<< "$offered" || fail "a completação de $command não oferece $option"
    grep -qF -- "${option//-/\\-}" "$manual" || fail "a página de manual não fala de $option ($command)"
  done
done

# The values of the choice options.
check_values() {
  local expected="$1"
  shift
  local got
  got="$(offers "$@" "" | sort | tr '\n' ' ')"
  [ "$got" = "$expected" ] || fail "valores de $*: '$got' em vez de '$expected'"
}
check_values "dp rh " props --humidity
check_values "ashrae iso " plot --model
check_values "hour month " plot --colour
check_values "csv json pdf text " summary --format
check_values "csv json text " comfort --format
# An option written --option=value completes after the sign.
check_values "ashrae iso " summary --model =

# File names where a command takes files, of the kinds it reads.
touch year.epw year.TRY notes.txt
got="$(offers plot "" | sort | tr '\n' ' ')"
[ "$got" = "year.TRY year.epw " ] || [ "$got" = "notes.txt year.TRY year.epw " ] ||
  fail "arquivos de plot: '$got'"
got="$(offers comfort --tdb "")"
[ -z "$got" ] || fail "--tdb pede um número, a completação ofereceu: $got"

if [ "$failures" -ne 0 ]; then
  echo "$failures falhas" >&2
  exit 1
fi
echo "completação e página de manual seguem a ajuda de hygrovia-cli"
