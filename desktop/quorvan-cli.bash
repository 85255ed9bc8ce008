# bash completion for quorvan-cli: commands, their actions and options,
# project names, frame names and field types.

_quorvan_cli_projects_dir() {
  local i
  for ((i = 1; i < ${#COMP_WORDS[@]} - 1; i++)); do
    case "${COMP_WORDS[i]}" in
      --projects-dir) echo "${COMP_WORDS[i + 1]}"; return ;;
      --projects-dir=*) echo "${COMP_WORDS[i]#--projects-dir=}"; return ;;
    esac
  done
}

# The program itself is asked, so the projects folder is the one it uses
# (on a German desktop ~/Dokumente/Quorvan, from ~/.config/user-dirs.dirs);
# both commands only look, change nothing and never wait for a program
# that has the project open.
_quorvan_cli_ask() {
  local dir
  dir=$(_quorvan_cli_projects_dir)
  if [[ -n $dir ]]; then
    quorvan-cli --projects-dir "$dir" "$@" 2>/dev/null
  else
    quorvan-cli "$@" 2>/dev/null
  fi
}

_quorvan_cli_projects() { _quorvan_cli_ask projects; }

_quorvan_cli_frames() { _quorvan_cli_ask frames "$1" | cut -f1; }

# Offers the lines of $1 that begin with the current word, each one word
# however many spaces it holds ("Filiale Mitte").
_quorvan_cli_offer() {
  local IFS=$'\n' word
  COMPREPLY=()
  for word in $(compgen -W "$1" -- "$cur"); do COMPREPLY+=("$(printf '%q' "$word")"); done
}

_quorvan_cli() {
  local cur prev words=() i command="" action=""
  cur="${COMP_WORDS[COMP_CWORD]}"
  prev="${COMP_WORDS[COMP_CWORD - 1]}"
  # The words that are neither global options nor their values.
  for ((i = 1; i < COMP_CWORD; i++)); do
    case "${COMP_WORDS[i]}" in
      --projects-dir) ((i++)) ;;
      --json | --yes | --quiet | --verbose | --projects-dir=*) ;;
      *) words+=("${COMP_WORDS[i]//\\ / }") ;;
    esac
  done
  command="${words[0]}"
  action="${words[1]}"
  # A name typed with a backslash before a space is the name with the space.
  cur="${cur//\\ / }"

  case "$prev" in
    --projects-dir | --usb) compopt -o dirnames 2>/dev/null; COMPREPLY=(); return ;;
    --ftp | --s3 | --ftp-url | --s3-endpoint | --s3-bucket | --s3-prefix | --s3-region | --public-url) return ;;
    --file) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --rotation) COMPREPLY=($(compgen -W "0 90 180 270" -- "$cur")); return ;;
    --text | --feed | --link | --at | --size | --wall | --font | --font-size | --color | --bgcolor | --volume) return ;;
    --days) COMPREPLY=($(compgen -W "Mo-Fr Mo-Sa Sa,So Mo Di Mi Do Fr Sa So" -- "$cur")); return ;;
    --from | --to | --dates) return ;;
    --template)
      # Object templates for object import, project templates for project new.
      local kind=object
      [[ $command == project ]] && kind=project
      _quorvan_cli_offer "$(_quorvan_cli_ask templates | awk -F'\t' -v k="$kind" '$2 == k {print $1}')"
      return ;;
  esac

  local global="--projects-dir --json --yes --quiet --verbose --help --version"
  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "projects project screen frames frame text field object check publish templates $global" -- "$cur"))
    return
  fi

  local options=""
  case "$command" in
    screen) options="--size --rotation --wall" ;;
    frame) [[ $action == schedule ]] && options="--days --from --to --dates --always" || options="--at --size" ;;
    text) options="--text --at --size --font --font-size --color --bgcolor" ;;
    field) options="--text --feed --link --file --volume --at --size" ;;
    object) options="--at --template" ;;
    project) options="--template" ;;
    publish) options="--ftp --s3 --ftp-url --s3-endpoint --s3-bucket --s3-prefix --s3-region --s3-path-style --public-url
                      --usb --smart --all" ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
    return
  fi

  local n=${#words[@]}
  case "$command" in
    project)
      if ((n == 1)); then
        COMPREPLY=($(compgen -W "new delete backup rename duplicate restore import" -- "$cur"))
      elif ((n == 2)) && [[ $action != new && $action != import ]]; then
        _quorvan_cli_offer "$(_quorvan_cli_projects)"
      elif [[ $action == restore || $action == import ]]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
      fi ;;
    screen | frames | check | publish)
      ((n == 1)) && _quorvan_cli_offer "$(_quorvan_cli_projects)" ;;
    frame | text | object)
      if ((n == 1)); then
        case "$command" in
          frame) COMPREPLY=($(compgen -W "rename delete front back place schedule" -- "$cur")) ;;
          text) COMPREPLY=($(compgen -W "new set" -- "$cur")) ;;
          object) COMPREPLY=($(compgen -W "export import" -- "$cur")) ;;
        esac
      elif ((n == 2)); then
        _quorvan_cli_offer "$(_quorvan_cli_projects)"
      elif ((n == 3)) && [[ $command == frame || $action == set || $action == export ]]; then
        _quorvan_cli_offer "$(_quorvan_cli_frames "${words[2]}")"
      elif [[ $command == object ]]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
      fi ;;
    field)
      if ((n == 1)); then
        COMPREPLY=($(compgen -W "new" -- "$cur"))
      elif ((n == 2)); then
        _quorvan_cli_offer "$(_quorvan_cli_projects)"
      elif ((n == 3)); then
        # The kinds as the program's field types offer them.
        COMPREPLY=($(compgen -W "$(quorvan-cli field --help 2>/dev/null | awk '/^  [a-z]+ /{print $1}')" -- "$cur"))
      fi ;;
  esac
}

complete -F _quorvan_cli quorvan-cli
