# bash completion for kestrel-cli
_kestrel_cli() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --profile | --save)
            _filedir -d
            return
            ;;
        --cookies)
            _filedir
            return
            ;;
        --naming)
            mapfile -t COMPREPLY < <(compgen -W 'desc seq url' -- "$cur")
            return
            ;;
        --folder)
            mapfile -t COMPREPLY < <(compgen -W 'album none' -- "$cur")
            return
            ;;
        --listing)
            mapfile -t COMPREPLY < <(compgen -W 'legacy api auto' -- "$cur")
            return
            ;;
        --cookies-from-browser)
            mapfile -t COMPREPLY < <(compgen -W 'firefox chromium chrome' -- "$cur")
            return
            ;;
        --include)
            # A list with commas: the kinds complete the word after the last one.
            local done=${cur%"${cur##*,}"}
            mapfile -t COMPREPLY < <(compgen -P "$done" -W 'posts stories highlights reels tagged avatar' -- "${cur##*,}")
            compopt -o nospace
            return
            ;;
        --lang)
            mapfile -t COMPREPLY < <(compgen -W 'zh en' -- "$cur")
            return
            ;;
        --threads | --timeout | --min-kb | --max-kb | --prefix | --suffix | --find | \
            --replace | --folder-prefix | --folder-suffix | --web-host | --photo-host | \
            --api-base | --app-base | --since | --until | --max-posts | \
            --check-service | --check-limit)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        local options='--profile --save --threads --timeout --min-kb --max-kb --naming --folder
            --prefix --suffix --find --replace --folder-prefix --folder-suffix
            --fix-format --no-fix-format --fix-order --no-fix-order
            --original-names --no-original-names --list-only --no-list-only
            --skip-downloaded --no-skip-downloaded --videos --no-videos
            --archive --no-archive --since --until --max-posts
            --web-host --photo-host --listing --api-base --app-base --include --cookies --cookies-from-browser --login --no-login
            --save-settings --print-settings --check-service --check-limit
            --quiet --json --lang --help --version'
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    if [[ -z $cur ]]; then
        COMPREPLY=(https://www.instagram.com/)
        compopt -o nospace
    fi
} && complete -F _kestrel_cli kestrel-cli
