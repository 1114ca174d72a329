import re,sys,collections
lines=open('stops_all.txt').read().split('\n')
open_ids=[int(x) for x in sys.argv[1:]]
stop=None; secs=[]; cur=None
for ln in lines:
    m=re.match(r'# stop (\d+)',ln)
    if m: stop=m.group(1); cur=None; continue
    t=ln[2:] if ln.startswith('> ') else ln
    if t.startswith('#') or re.match(r'- \*\*',t):
        cur=[stop,t,[]]; secs.append(cur)
    if cur: cur[2].append(t)
out=collections.defaultdict(list)
for st,h,body in secs:
    hh=re.sub(r'[Ss]teps? [0-9a-f]+([-, ]+(and )?[0-9]+[a-f]?)*','',h); nums=set(int(x) for x in re.findall(r'\b(\d{3})\b',hh))
    for n in open_ids:
        if n in nums: out[n].append((st,body))
for n in open_ids:
    with open(f'hist/{n}.md','w') as f:
        for st,body in out[n]:
            f.write(f'\n===== from stop {st} =====\n'+'\n'.join(body)+'\n')
    print(n,len(out[n]),sum(len('\n'.join(b)) for s,b in out[n]))
