# bash completion of hygrovia-cli: the commands, each command's options and
# the values of its choice options, and file names (of the kinds the command
# reads or writes; any file for raw data) everywhere else. Installed as
# share/bash-completion/completions/hygrovia-cli. Each list follows the
# command's own --help.

_hygrovia_cli()
{
    local cur prev words cword split
    if declare -F _init_completion >/dev/null; then
        # -s: "--option=value" gives the option in prev and the value in cur.
        _init_completion -s || return
    else
        cur="${COMP_WORDS[COMP_CWORD]}"
        prev="${COMP_WORDS[COMP_CWORD - 1]}"
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
        # bash breaks "--option=value" at the sign.
        if [ "$prev" = "=" ] && [ "$cword" -ge 2 ]; then
            prev="${COMP_WORDS[COMP_CWORD - 2]}"
        elif [ "$cur" = "=" ]; then
            prev="${COMP_WORDS[COMP_CWORD - 1]}"
            cur=""
        fi
    fi

    local commands="props try chart plot summary strategies sun wind comfort process"
    if [ "$cword" -eq 1 ]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    local command="${words[1]}"
    local weather="--pressure --altitude --station-pressure --humidity --start --end"
    local options files
    case "$command" in
        props)
            options="$weather --csv --force"
            files='@(TRY|try|epw|EPW)' ;;
        try)
            options="$weather --wet-bulb --rh --data-start --force"
            files='' ;;  # raw data files have any name
        chart)
            options="--size --force"
            files='@(TRY|try|epw|EPW|bmp|BMP|png|PNG)' ;;
        plot)
            options="$weather --size --kind --quantity --fixed-scale --months --hours --colour --density --enthalpy
                     --comfort-zone --model --met --clo --air-speed --latitude --longitude --time-zone --facade
                     --overhang --fin-cw --fin-ccw --force"
            files='@(TRY|try|epw|EPW|png|PNG|svg|SVG|pdf|PDF)' ;;
        summary)
            options="$weather --format --jobs --model --met --clo --air-speed --hdd-base --cdd-base
                     --output --force"
            files='@(TRY|try|epw|EPW)' ;;
        strategies)
            options="$weather --format --jobs --met --clo-summer --clo-winter --w-max --vent-speed
                     --evap-effectiveness --mass-delta --mass-lag --mass-drop --balance-point
                     --solar-capacity --solar-hours"
            files='@(TRY|try|epw|EPW)' ;;
        sun)
            options="$weather --format --jobs --sky --albedo --surface --facade --overhang --fin-cw --fin-ccw
                     --hot --cold --latitude --longitude --time-zone --positions"
            files='@(TRY|try|epw|EPW)' ;;
        wind)
            options="$weather --format --jobs --sectors --speeds --when --db-min --db-max --months --hours"
            files='@(epw|EPW)' ;;
        process)
            options="--format"
            files='@(json|JSON)' ;;
        comfort)
            options="--tdb --rh --tr --air-speed --met --clo --model --t-pma --t-rm --wind10 --cases --format"
            files=none ;;
        *)
            return ;;
    esac
    options="$options --help"

    local values=""
    case "$prev" in
        --humidity) values="dp rh" ;;
        --model) values="ashrae iso" ;;
        --sky) values="perez isotropic" ;;
        --sectors) values="8 12 16" ;;
        --when) values="all ventilation warm cold" ;;
        --colour) values="month hour" ;;
        --kind) values="chart heatmap average-day sunpath" ;;
        --quantity)
            # The sun path's quantities when --kind sunpath came before.
            if [[ " ${COMP_WORDS[*]} " == *" sunpath "* || " ${COMP_WORDS[*]} " == *"=sunpath "* ]]; then
                values="db rh ghr pmv strategy"
            else
                values="db rh w h wb pmv strategy"
            fi ;;
        --format)
            case "$command" in
                comfort | process) values="text json csv" ;;
                summary) values="text csv json pdf" ;;
                *) values="text csv json" ;;
            esac ;;
        --cases)
            if declare -F _filedir >/dev/null; then
                _filedir '@(csv|CSV)'
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            COMPREPLY+=($(compgen -W "-" -- "$cur"))
            return ;;
        --pressure | --altitude | --start | --end | --data-start | --size | --months | --hours | --jobs | \
            --met | --clo | --air-speed | --tdb | --rh | --tr | --t-pma | --t-rm | --wind10 | --clo-summer | \
            --clo-winter | --w-max | --vent-speed | --evap-effectiveness | --mass-delta | --mass-lag | \
            --mass-drop | --balance-point | --solar-capacity | --solar-hours | --hdd-base | --cdd-base | \
            --albedo | --surface | --facade | --overhang | --fin-cw | --fin-ccw | --hot | --cold | --latitude | \
            --longitude | --time-zone | --speeds | --db-min | --db-max)
            # A number, a date or a list: nothing to offer.
            if [ "$command" != try ] || [ "$prev" != --rh ]; then
                return
            fi ;;
    esac
    if [ -n "$values" ]; then
        COMPREPLY=($(compgen -W "$values" -- "$cur"))
        return
    fi

    if [[ "$cur" == -* ]] || [ "$files" = none ]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if declare -F _filedir >/dev/null; then
        _filedir ${files:+"$files"}
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -F _hygrovia_cli hygrovia-cli
